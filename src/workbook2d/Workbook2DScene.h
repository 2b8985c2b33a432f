#pragma once
// Registers "2DScene": its controller, the workbook manager, the board
// camera and the grid board with its objects.

#include "engine/runtime/Runtime.h"

namespace tesselka {

void RegisterWorkbook2DScene(engine::Runtime& runtime);
// Builds the scene's objects into the current scene (tests build it
// without loading a scene).
void BuildWorkbook2DScene();

}  // namespace tesselka
