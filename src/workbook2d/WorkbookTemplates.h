#pragma once
// The 2D workbook window as its scene builds it (template "workbook"):
//
//   workbook            the window (NewWorkbook), stretched over the canvas,
//                       shown in place; its panels slide
//     Workspace         the band between the panels: the picture area. It
//                       takes the board's touches (InputReceiver) and gives
//                       the board camera its viewport, so it is anchored to
//                       the canvas's top-left corner, pivot there too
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
// that it shows while the picture loads. Heights are at the canvas
// reference resolution; the bottom panel grows to the palette's height
// once the palette is built, and the workspace fills what is left.

#include <glm/glm.hpp>

#include "engine/runtime/Object.h"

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
    static constexpr const char* kWorkbook = "workbook";
    static constexpr const char* kWorkspace = "Workspace";
    static constexpr float kTopPanelHeight = 160.0f;
    // The row of the bulb and brush buttons above the palette strip.
    static constexpr float kToolsRowHeight = 176.0f;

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

    // Gives the bottom panel the palette's height and the workspace the
    // band left between the panels, for a canvas of canvasSize.
    static void FitPanels(NewWorkbook& window, engine::ui::RectTransform& workspace, glm::vec2 canvasSize);
};

}  // namespace tesselka
