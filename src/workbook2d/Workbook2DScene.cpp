// The 2D workbook's scene: its controller and the workbook manager.

#include "engine/ui/EventSystem.h"
#include "src/core/root/AdsManager.h"
#include "src/workbook2d/NewWorkbookManager.h"
#include "src/workbook2d/Workbook2DScene.h"
#include "src/workbook2d/WorkbookScene.h"

namespace tesselka {

void RegisterWorkbook2DScene(engine::Runtime& runtime) {
    runtime.Scenes().Register("2DScene", [] {
        engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        engine::GameObject* controller = engine::GameObject::Create("WorkbookScene");
        controller->AddComponent<WorkbookScene>();
        controller->AddComponent<AdsInit>();
        engine::GameObject::Create("NewWorkbookManager")->AddComponent<NewWorkbookManager>();
    });
}

}  // namespace tesselka
