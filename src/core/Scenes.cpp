/*
 * Ties the first scene's name to a builder that creates one object.
 */
#include "src/core/Scenes.h"

namespace tesselka {

void RegisterScenes(engine::Runtime& runtime) {
    runtime.Scenes().Register(kFirstSceneName, [] { engine::GameObject::Create("StartScene"); });
}

}  // namespace tesselka
