#pragma once
// The shared panels of the Tesselka screens as templates: the action-sheet
// and dialog panel, and the message panel with its popup. Both make their
// own screen-space canvas above the screens' windows and keep themselves
// across scene loads, so the start-up instantiates each once.

#include <string>

namespace engine {
class GameObject;
}

namespace tesselka {

class UiTemplates {
public:
    static constexpr const char* kActionSheet = "action_sheet";
    static constexpr const char* kMessagePanel = "message_panel";
    // Canvas sorting orders: above every window canvas.
    static constexpr int kActionSheetSortingOrder = 100;
    static constexpr int kMessagePanelSortingOrder = 110;
    // The reference resolution of the Tesselka screens.
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;
    // The font of the panels' labels.
    static constexpr const char* kLabelFont = "RobotoCondensed-Regular";

    // Registers both templates with engine::Templates.
    static void Register();

    // The builders (parent may be none; the panels are roots of their own).
    static engine::GameObject* BuildActionSheet(engine::GameObject* parent);
    static engine::GameObject* BuildMessagePanel(engine::GameObject* parent);
};

}  // namespace tesselka
