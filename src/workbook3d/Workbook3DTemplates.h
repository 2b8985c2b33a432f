#pragma once
// The 3D workbook window as its scene builds it, in the shell both workbook
// windows share (WorkbookWindowTemplates):
//
//   workbook            the window (NewWorkbook3D), stretched over the
//                       canvas, shown in place; its panels slide
//     Workspace         the model's area; it takes the model's touches
//                       (InputReceiver3D) and gives the main camera its
//                       viewport
//     Content           what the opening slide moves
//       TopPanel        back at its left end, share at its right
//       BottomPanel     the bulb above the palette strip
//     CompletedPlane    the completion plate over the bottom panel: the
//                       mark, OK and close; hidden until completion
//     BlockPlane        takes every touch until the slide begins

#include "src/workbook2d/WorkbookWindowTemplates.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Canvas;
class RectTransform;
}  // namespace engine::ui

namespace tesselka {

class InputReceiver3D;
class NewWorkbook3D;

class Workbook3DTemplates {
public:
    static constexpr const char* kWorkspace = WorkbookWindowTemplates::kWorkspace;
    static constexpr float kTopPanelHeight = WorkbookWindowTemplates::kTopPanelHeight;
    static constexpr float kToolsRowHeight = WorkbookWindowTemplates::kToolsRowHeight;

    struct Built {
        NewWorkbook3D* window = nullptr;
        engine::ui::RectTransform* workspace = nullptr;
        InputReceiver3D* input = nullptr;
    };

    // The window under `parent` (the window manager's UI parent), hidden
    // until the window manager opens it.
    static Built BuildWorkbookWindow(engine::GameObject& parent, engine::ui::Canvas& canvas);
};

}  // namespace tesselka
