#pragma once
// The 3D workbook window as its scene builds it:
//
//   workbook            the window (NewWorkbook3D), stretched over the
//                       canvas, shown in place; its panels slide
//     Workspace         the band between the panels: the model's area. It
//                       takes the model's touches (InputReceiver3D) and
//                       gives the main camera its viewport
//     Content           what the opening slide moves
//       TopPanel        back at its left end, share at its right
//       BottomPanel     the bulb above the palette strip
//     CompletedPlane    the completion plate over the bottom panel: the
//                       mark, OK and close; hidden until completion
//     BlockPlane        takes every touch until the slide begins
//
// Heights are at the canvas reference resolution; the bottom panel grows
// to the palette's height once the palette is built, and the workspace
// fills what is left.

#include <glm/glm.hpp>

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
    static constexpr const char* kWorkspace = "Workspace";
    static constexpr float kTopPanelHeight = 160.0f;
    static constexpr float kToolsRowHeight = 176.0f;

    struct Built {
        NewWorkbook3D* window = nullptr;
        engine::ui::RectTransform* workspace = nullptr;
        InputReceiver3D* input = nullptr;
    };

    // The window under `parent` (the window manager's UI parent), hidden
    // until the window manager opens it.
    static Built BuildWorkbookWindow(engine::GameObject& parent, engine::ui::Canvas& canvas);
    // Gives the bottom panel the palette's height and the workspace the
    // band left between the panels, for a canvas of canvasSize.
    static void FitPanels(NewWorkbook3D& window, engine::ui::RectTransform& workspace, glm::vec2 canvasSize);
};

}  // namespace tesselka
