/*
 * Keeps a panel's visibility in its canvas group, where alpha and raycast blocking change together
 * through Show. OnCreated must have run first, since Show does nothing without the group. Leaving
 * the top, by pause or exit, hides the panel before RecyclingResources releases what it showed.
 */
#include "src/huegarden/catalog/BasePanel.h"

#include "engine/input/Input.h"
#include "engine/runtime/GameObject.h"

namespace huegarden {

void BasePanel::OnCreated() {
    m_canvasGroup = gameObject().GetComponent<engine::ui::CanvasGroup>();
    if (!m_canvasGroup) m_canvasGroup = gameObject().AddComponent<engine::ui::CanvasGroup>();
}

void BasePanel::OnFrame() {
    if (engine::Input::BackKeyDown()) GoBack();
}

void BasePanel::Show(bool shown) {
    if (!m_canvasGroup) return;
    m_canvasGroup->SetAlpha(shown ? 1.0f : 0.0f);
    m_canvasGroup->SetBlocksRaycasts(shown);
}

void BasePanel::OnEnter() { Show(true); }

void BasePanel::OnPause() {
    Show(false);
    RecyclingResources();
}

void BasePanel::OnResume() { Show(true); }

void BasePanel::OnExit() {
    Show(false);
    RecyclingResources();
}

void BasePanel::PanelInit(GlobalControl* control, UIManager* manager) {
    globalControl = control;
    uIManager = manager;
}

// Any alpha but 0 counts as visible, provided the group also blocks raycasts.
bool BasePanel::IsVisiblePanel() const {
    return m_canvasGroup && m_canvasGroup->Alpha() != 0.0f && m_canvasGroup->BlocksRaycasts();
}

}  // namespace huegarden
