// The 2D workbook's scene: its controller, the workbook manager, the board
// camera, the grid board and the replay; over them the canvas with the
// window manager, the workbook window and the loupe.

#include "engine/render/Camera.h"
#include "engine/log/Log.h"
#include "engine/render/Layers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "src/core/root/AdsManager.h"
#include "src/ui/UiTemplates.h"
#include "src/ui/UiTheme.h"
#include "src/ui/WindowManager.h"
#include "src/workbook2d/CameraManager.h"
#include "src/workbook2d/ColoringVideo.h"
#include "src/workbook2d/Loupe.h"
#include "src/workbook2d/NewWorkbookManager.h"
#include "src/workbook2d/NumberColoring.h"
#include "src/workbook2d/NumberColoringHelper.h"
#include "src/workbook2d/Workbook2DScene.h"
#include "src/workbook2d/WorkbookScene.h"
#include "src/workbook2d/WorkbookTemplates.h"

namespace tesselka {

// The order follows the pointers handed on: the camera goes to the camera manager, then camera
// manager, board and replay go to the workbook manager. BuildWorkbook2DScreen finds all of this
// through NewWorkbookManager::Instance(), so it has to run afterwards.
void BuildWorkbook2DScene() {
    engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    engine::GameObject* controller = engine::GameObject::Create("WorkbookScene");
    controller->AddComponent<WorkbookScene>();
    controller->AddComponent<AdsInit>();

    const engine::Color background = UiTheme::Current().background;
    // Registered before the cameras are set up, because the main camera's culling mask below needs
    // the layer's number.
    const int loupeLayer = engine::LayerMask::AddLayer(NumberColoringHelper::kLoupeLayer);

    // Behind the board; switched on once the picture is there.
    engine::GameObject* backObject = engine::GameObject::Create("BackCamera", nullptr, false);
    auto* back = backObject->AddComponent<engine::Camera>();
    back->SetDepth(-1.0f);
    back->SetClearFlags(engine::CameraClearFlags::SolidColor);
    back->SetBackgroundColor(background);
    // With an empty mask this camera draws no objects; it only clears the screen to the background
    // colour.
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
    // The same theme colour as the back camera's, so the background looks alike whichever of the
    // two clears it.
    camera->SetBackgroundColor(background);
    // The loupe's backdrop is for the loupe's camera alone.
    camera->SetCullingMask(engine::LayerMask::kEverything & ~engine::LayerMask::Bit(loupeLayer));

    auto* cameraManager = engine::GameObject::Create("CameraManager")->AddComponentWith<CameraManager>(
        [camera, backObject](CameraManager& m) {
            m.m_camera = camera;
            // The object is passed rather than its Camera, because it was created inactive and is
            // switched on as an object. The manager's canvas, workspace and loupe fields are
            // filled later by BuildWorkbook2DScreen, as no UI exists yet.
            m.m_backCamera = backObject;
        });

    engine::GameObject* boardObject = engine::GameObject::Create("NumberColoring");
    auto* board = boardObject->AddComponent<NumberColoring>();
    board->InitObject();
    // Has to come before the window is built: the bulb button takes the board's highlight grid
    // once, while the window is being assembled.
    board->CreateHighLightedGrid();

    // The replay plays on a board and a camera of its own.
    ColoringVideo* video = ColoringVideo::CreateInScene();

    // Comes last because its initializer copies pointers to the board, the camera manager and the
    // replay.
    engine::GameObject::Create("NewWorkbookManager")->AddComponentWith<NewWorkbookManager>(
        [board, cameraManager, video](NewWorkbookManager& m) {
            m.m_numberColoring = board;
            m.m_cameraManager = cameraManager;
            m.m_coloringVideo = video;
        });
}

void BuildWorkbook2DScreen() {
    NewWorkbookManager* manager = NewWorkbookManager::Instance();
    // Without the manager or its camera manager the function stops here, before any UI object is
    // created, so no half-built canvas is left in the scene.
    CameraManager* cameraManager = manager ? manager->GetCameraManager() : nullptr;
    if (!cameraManager) {
        engine::Log::Error("2DScene: the workbook window needs the board's camera and controller first");
        return;
    }
    NumberColoring* board = manager->GetNumberColoring();

    // The window canvas over the board: the window manager opens the
    // workbook window, its child "workbook", once the board is built.
    engine::GameObject* canvasObject = engine::ui::CreateUiObject("Canvas");
    auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
    scaler->SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({UiTemplates::kReferenceWidth, UiTemplates::kReferenceHeight});
    // Halfway between matching the width (0) and the height (1), so both count equally in the
    // scale.
    scaler->SetMatchWidthOrHeight(0.5f);
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    engine::GameObject* uiParent = engine::ui::CreateUiObject("ui", canvasObject);
    // Anchors on opposite corners with a zero size delta make "ui" cover the whole canvas and
    // follow its size; any other delta would be added to the canvas size.
    engine::ui::RectTransform::Of(*uiParent)->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    engine::ui::RectTransform::Of(*uiParent)->SetSizeDelta({0.0f, 0.0f});
    // Built under "ui" before the window manager exists, so the manager gets a parent that already
    // holds the workbook window. The board may be null here; the bulb then has no grid to light.
    const WorkbookTemplates::Built window = WorkbookTemplates::BuildWorkbookWindow(*uiParent, *canvas, board);
    engine::GameObject::Create("WindowManager")->AddComponentWith<WindowManager>([uiParent, canvas](WindowManager& m) {
        m.m_uiParent = engine::ui::RectTransform::Of(*uiParent);
        m.m_canvas = canvas;
    });

    // The camera manager is older than the canvas, so these links can be set only now. They join
    // the board half to the UI half: the canvas rectangle, the picture area and the loupe.
    cameraManager->m_canvasRectTransform = canvas->GetRectTransform();
    cameraManager->m_cameraSpace = window.workspace;
    cameraManager->m_loupe = window.loupe;
}

// Templates are registered once, here, while the lambda runs on each load of the scene and builds
// the board side before the screen that depends on it.
void RegisterWorkbook2DScene(engine::Runtime& runtime) {
    WorkbookTemplates::Register();
    runtime.Scenes().Register("2DScene", [] {
        BuildWorkbook2DScene();
        BuildWorkbook2DScreen();
    });
}

}  // namespace tesselka
