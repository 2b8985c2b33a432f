/*
 * Reaches the overlay component through the object the root hands out, and shows or hides it by
 * its active flag, which is also the only state GetIsShowLoading reads.
 */
#include "src/huegarden/catalog/LoadingPanel.h"

#include "engine/runtime/GameObject.h"
#include "src/huegarden/data/GlobalControl.h"

namespace huegarden {

LoadingPanel* LoadingPanel::Of(GlobalControl& control) {
    engine::GameObject* overlay = control.GetLoadingPanel();
    return overlay ? overlay->GetComponent<LoadingPanel>() : nullptr;
}

void LoadingPanel::ShowLoading() { gameObject().SetActive(true); }
void LoadingPanel::HideLoading() { gameObject().SetActive(false); }
bool LoadingPanel::GetIsShowLoading() const { return gameObject().ActiveSelf(); }

}  // namespace huegarden
