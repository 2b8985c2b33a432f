#pragma once
// The scenes of the application, registered by name with their builders,
// and the screens the root object opens.

#include "engine/runtime/Runtime.h"

namespace tesselka {

// The scene the process starts with; it holds the root object.
inline constexpr const char* kFirstSceneName = "StartScene";

// Registers every scene of both games and hands the root object the
// screens above the core.
void RegisterScenes(engine::Runtime& runtime);
// Builds the first scene's objects: the root object and the services kept
// beside it for the life of the process.
void BuildStartScene();

}  // namespace tesselka
