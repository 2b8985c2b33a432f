// The HueGarden scene: its root object.

#include "engine/ui/EventSystem.h"
#include "src/huegarden/data/GlobalControl.h"
#include "src/huegarden/data/HueGardenScene.h"

namespace huegarden {

void RegisterHueGardenScene(engine::Runtime& runtime) {
    // Registers a builder under the scene's name; each run of it makes the event system first and
    // the GlobalControl object after it.
    runtime.Scenes().Register("HueGarden", [] {
        engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        engine::GameObject::Create("GlobalControl")->AddComponent<GlobalControl>();
    });
}

}  // namespace huegarden
