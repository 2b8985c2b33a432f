#pragma once
// Registers "2DScene": its controller and the workbook manager.

#include "engine/runtime/Runtime.h"

namespace tesselka {

void RegisterWorkbook2DScene(engine::Runtime& runtime);

}  // namespace tesselka
