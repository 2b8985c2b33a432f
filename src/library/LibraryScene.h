#pragma once
// Registers "LibraryScene": its canvas, the window manager and the main menu.

#include "engine/runtime/Runtime.h"

namespace tesselka {

void RegisterLibraryScene(engine::Runtime& runtime);

}  // namespace tesselka
