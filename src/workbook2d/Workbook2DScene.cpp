// The 2D workbook's scene: its controller, the workbook manager, the board
// camera and the grid board.

#include "engine/render/Camera.h"
#include "engine/render/Layers.h"
#include "engine/ui/EventSystem.h"
#include "src/core/root/AdsManager.h"
#include "src/ui/UiTheme.h"
#include "src/workbook2d/CameraManager.h"
#include "src/workbook2d/NewWorkbookManager.h"
#include "src/workbook2d/NumberColoring.h"
#include "src/workbook2d/NumberColoringHelper.h"
#include "src/workbook2d/Workbook2DScene.h"
#include "src/workbook2d/WorkbookScene.h"

namespace tesselka {

void BuildWorkbook2DScene() {
    engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    engine::GameObject* controller = engine::GameObject::Create("WorkbookScene");
    controller->AddComponent<WorkbookScene>();
    controller->AddComponent<AdsInit>();

    const engine::Color background = UiTheme::Current().background;
    const int loupeLayer = engine::LayerMask::AddLayer(NumberColoringHelper::kLoupeLayer);

    // Behind the board; switched on once the picture is there.
    engine::GameObject* backObject = engine::GameObject::Create("BackCamera", nullptr, false);
    auto* back = backObject->AddComponent<engine::Camera>();
    back->SetDepth(-1.0f);
    back->SetClearFlags(engine::CameraClearFlags::SolidColor);
    back->SetBackgroundColor(background);
    back->SetCullingMask(engine::LayerMask::kNothing);

    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(1.2f);
    camera->SetNearClipPlane(0.3f);
    camera->SetFarClipPlane(100.0f);
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(background);
    // The loupe's backdrop is for the loupe's camera alone.
    camera->SetCullingMask(engine::LayerMask::kEverything & ~engine::LayerMask::Bit(loupeLayer));

    auto* cameraManager = engine::GameObject::Create("CameraManager")->AddComponentWith<CameraManager>(
        [camera, backObject](CameraManager& m) {
            m.m_camera = camera;
            m.m_backCamera = backObject;
        });

    engine::GameObject* boardObject = engine::GameObject::Create("NumberColoring");
    auto* board = boardObject->AddComponent<NumberColoring>();
    board->InitObject();
    board->CreateHighLightedGrid();

    engine::GameObject::Create("NewWorkbookManager")->AddComponentWith<NewWorkbookManager>(
        [board, cameraManager](NewWorkbookManager& m) {
            m.m_numberColoring = board;
            m.m_cameraManager = cameraManager;
        });
}

void RegisterWorkbook2DScene(engine::Runtime& runtime) { runtime.Scenes().Register("2DScene", BuildWorkbook2DScene); }

}  // namespace tesselka
