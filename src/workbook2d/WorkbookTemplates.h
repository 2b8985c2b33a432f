#pragma once
// The 2D workbook window as its scene builds it (template "workbook"), in
// the shell both workbook windows share (WorkbookWindowTemplates):
//
//   workbook            the window (NewWorkbook), stretched over the canvas,
//                       shown in place; its panels slide
//     Workspace         the picture area; it takes the board's touches
//                       (InputReceiver) and gives the board camera its
//                       viewport
//     Content           what the opening slide moves
//       TopPanel        the back button; a long press on the panel toggles
//                       the frame-rate readout
//       BottomPanel     the bulb and brush buttons above the palette strip
//                       (whose special page holds the lasso and bomb)
//     CompletedPlane    the completion plate over the bottom panel: the
//                       mark, replay, OK and close; hidden until completion
//     LoupeLayer        the loupe panel (origin at the canvas centre)
//     BlockPlane        takes every touch until the slide begins
//
// The replay's waiting indicator sits on the canvas beside the window, so
// that it shows while the picture loads.

#include "src/workbook2d/WorkbookWindowTemplates.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Canvas;
class RectTransform;
}  // namespace engine::ui

namespace tesselka {

class Loupe;
class NewWorkbook;
class NumberColoring;

class WorkbookTemplates {
public:
    static constexpr const char* kWorkbook = WorkbookWindowTemplates::kWorkbook;
    static constexpr const char* kWorkspace = WorkbookWindowTemplates::kWorkspace;
    static constexpr float kTopPanelHeight = WorkbookWindowTemplates::kTopPanelHeight;
    // The row of the bulb and brush buttons above the palette strip.
    static constexpr float kToolsRowHeight = WorkbookWindowTemplates::kToolsRowHeight;

    // What the scene wires to the camera, the input and the replay.
    struct Built {
        NewWorkbook* window = nullptr;
        engine::ui::RectTransform* workspace = nullptr;
        tesselka::Loupe* loupe = nullptr;
        engine::GameObject* videoWaiter = nullptr;
    };

    // Registers "workbook" and the palette's templates with engine::Templates.
    static void Register();

    // The window under `parent` (the window manager's UI parent), hidden
    // until the window manager opens it, with its waiting indicator under
    // `canvas`. The bulb lights the board's highlight grid when a board is
    // given.
    static Built BuildWorkbookWindow(engine::GameObject& parent, engine::ui::Canvas& canvas,
                                     NumberColoring* board = nullptr);
    // The template form: under `parent`, which lies in a canvas.
    static engine::GameObject* BuildWorkbookTemplate(engine::GameObject* parent);
};

}  // namespace tesselka
