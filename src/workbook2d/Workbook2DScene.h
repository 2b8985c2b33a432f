#pragma once
// Registers "2DScene": its controller, the workbook manager, the board
// camera, the grid board with its objects and the replay; and over them the
// window canvas with the window manager, the workbook window (the picture
// area with the touch input, the panels, the completion plate) and the loupe.

#include "engine/runtime/Runtime.h"

namespace tesselka {

void RegisterWorkbook2DScene(engine::Runtime& runtime);
// Builds the board side of the scene into the current scene: everything
// but the canvas (tests build it without loading a scene).
void BuildWorkbook2DScene();
// Builds the canvas, the window manager and the workbook window, and gives
// the board camera its workspace, canvas and loupe. After
// BuildWorkbook2DScene.
void BuildWorkbook2DScreen();

}  // namespace tesselka
