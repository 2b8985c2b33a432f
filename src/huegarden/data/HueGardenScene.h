#pragma once
// Registers "HueGarden": the scene of the other game and its root object.

#include "engine/runtime/Runtime.h"

namespace huegarden {

void RegisterHueGardenScene(engine::Runtime& runtime);

}  // namespace huegarden
