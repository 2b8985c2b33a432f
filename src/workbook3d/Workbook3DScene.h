#pragma once
// Registers "3DScene": its controller, which receives the navigation arguments.

#include "engine/runtime/Runtime.h"

namespace tesselka {

void RegisterWorkbook3DScene(engine::Runtime& runtime);

}  // namespace tesselka
