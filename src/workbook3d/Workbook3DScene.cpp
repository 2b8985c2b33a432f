// The 3D workbook's scene: its controller, which receives the navigation arguments.

#include "engine/ui/EventSystem.h"
#include "src/core/root/AdsManager.h"
#include "src/workbook3d/GameScene.h"
#include "src/workbook3d/Workbook3DScene.h"

namespace tesselka {

void RegisterWorkbook3DScene(engine::Runtime& runtime) {
    runtime.Scenes().Register("3DScene", [] {
        engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        engine::GameObject* controller = engine::GameObject::Create("GameScene");
        controller->AddComponent<GameScene>();
        controller->AddComponent<AdsInit>();
    });
}

}  // namespace tesselka
