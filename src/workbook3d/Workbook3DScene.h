#pragma once
// Registers "3DScene" (with the cube and paint-particle templates) and
// builds its objects.

#include "engine/runtime/Runtime.h"

namespace tesselka {

void RegisterWorkbook3DScene(engine::Runtime& runtime);
// The scene's objects, in the current scene.
void BuildWorkbook3DScene();

}  // namespace tesselka
