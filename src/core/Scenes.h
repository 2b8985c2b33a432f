#pragma once
// The scenes of the application, registered by name with their builders.

#include "engine/runtime/Runtime.h"

namespace tesselka {

// The scene the process starts with; it holds the root object.
inline constexpr const char* kFirstSceneName = "StartScene";

void RegisterScenes(engine::Runtime& runtime);

}  // namespace tesselka
