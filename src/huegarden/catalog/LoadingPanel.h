#pragma once
// The loading overlay of the HueGarden scene ("loadingPanel" under
// "GamePanelCanvas"): a full-screen shade with a spinner that takes every
// touch beneath it while it is active. Shown and hidden by activation,
// beside the panel stack.

#include "engine/runtime/Component.h"
#include "engine/ui/Animator.h"

namespace huegarden {

class GlobalControl;

class LoadingPanel : public engine::Component {
public:
    // The overlay of the root object's scene, or none.
    static LoadingPanel* Of(GlobalControl& control);

    void ShowLoading();
    void HideLoading();
    bool GetIsShowLoading() const;

    // The spinner's turning, set in the scene.
    engine::ui::Animator* animator = nullptr;
};

}  // namespace huegarden
