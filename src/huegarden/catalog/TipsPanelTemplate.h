#pragma once
// The dialog layer "tipsPanel" of the HueGarden scene as the scene lays it
// out: a shade over the screen that takes every touch, and eleven dialog
// cards centred on it (inactive until opened), each with its title, its
// static texts, the buttons the dialogs bind and the close or cancel
// buttons of its own. Sizes are at the canvas reference resolution
// (1080 x 1920).

namespace engine {
class GameObject;
}

namespace huegarden {

class TipsPanelTemplate {
public:
    static constexpr float kDialogWidth = 880;

    // The inactive layer under `canvas` with its TipsPanel.
    static engine::GameObject* Build(engine::GameObject* canvas);
};

}  // namespace huegarden
