#pragma once
// The scenes of the application, registered by name with their builders.

#include "engine/runtime/Runtime.h"

namespace tesselka {

// The scene the process starts with; it holds the root object.
inline constexpr const char* kFirstSceneName = "StartScene";

// Registers every scene of both games.
void RegisterScenes(engine::Runtime& runtime);
// Builds the first scene's objects: the root object and the services kept
// beside it for the life of the process.
void BuildStartScene();

// Each subsystem registers the scenes it owns.
void RegisterLibraryScene(engine::Runtime& runtime);
void RegisterWorkbook2DScene(engine::Runtime& runtime);
void RegisterWorkbook3DScene(engine::Runtime& runtime);

}  // namespace tesselka

namespace huegarden {
void RegisterHueGardenScene(engine::Runtime& runtime);
}
