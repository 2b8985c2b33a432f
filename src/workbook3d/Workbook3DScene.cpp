// The 3D workbook's scene: its controller, which receives the navigation
// arguments, the model's parent "3DVox", the main camera that draws the
// number faces, the snapshot and video cameras that draw the plain cubes
// (switched off: they render only when asked), the rules, the autosave and
// the paint particles; over them the canvas with the window manager and
// the workbook window, whose free band takes the model's touches and
// gives the main camera its viewport.

#include "engine/render/Camera.h"
#include "engine/render/Layers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "src/core/root/AdsManager.h"
#include "src/ui/UiTemplates.h"
#include "src/ui/UiTheme.h"
#include "src/ui/WindowManager.h"
#include "src/workbook2d/PaletteTemplates.h"
#include "src/workbook3d/CamShot.h"
#include "src/workbook3d/CameraManager3D.h"
#include "src/workbook3d/InputReceiver3D.h"
#include "src/workbook3d/MouseOrbit.h"
#include "src/workbook3d/ProgressManager.h"
#include "src/workbook3d/TouchManager.h"
#include "src/workbook3d/Workbook3DTemplates.h"
#include "src/workbook3d/GameController.h"
#include "src/workbook3d/GameScene.h"
#include "src/workbook3d/PaintParticles.h"
#include "src/workbook3d/VoxConstants.h"
#include "src/workbook3d/VoxCubePrefab.h"
#include "src/workbook3d/Workbook3DScene.h"

namespace tesselka {

namespace {

// The model sits around the camera at the origin: the view reaches as far
// behind the camera as in front, past the largest model's half diagonal
// (256 cells a side: about 222).
constexpr float kClipReach = 250.0f;

engine::Camera* MakeCamera(const char* name, int layer, bool enabled) {
    engine::GameObject* object = engine::GameObject::Create(name);
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetNearClipPlane(-kClipReach);
    camera->SetFarClipPlane(kClipReach);
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(UiTheme::Current().background);
    camera->SetCullingMask(engine::LayerMask::Bit(layer));
    camera->SetEnabled(enabled);
    return camera;
}

}  // namespace

void BuildWorkbook3DScene() {
    engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    engine::GameObject* model = engine::GameObject::Create(GameScene::kModelParent);
    const int numbers = engine::LayerMask::AddLayer(VoxConstants::NumbersLayer);
    const int snapshot = engine::LayerMask::AddLayer(VoxConstants::SnapshotLayer);
    engine::Camera* main = MakeCamera("Main Camera", numbers < 0 ? engine::LayerMask::kDefault : numbers, true);
    main->gameObject().SetTag("MainCamera");
    engine::Camera* save = MakeCamera("SaveCamera", snapshot < 0 ? engine::LayerMask::kDefault : snapshot, false);
    engine::Camera* video = MakeCamera("VideoCamera", snapshot < 0 ? engine::LayerMask::kDefault : snapshot, false);
    GameController* rules = GameController::Instance();
    PaintParticles::Instance();
    ProgressManager::Instance();
    save->gameObject().AddComponentWith<CamShot>([save, model](CamShot& shot) {
        shot.cam = save;
        shot.m_model = model;
    });

    // The cube under a tap or a brush sample goes to the rules.
    auto* touch = engine::GameObject::Create("TouchManager")->AddComponent<TouchManager>();
    engine::Ref<GameController> rulesRef(rules);
    touch->SetTapRule([rulesRef](engine::GameObject& cube, bool vibrate) {
        if (GameController* c = rulesRef.Get()) c->TapCube(cube, vibrate);
    });
    auto depthSink = [rulesRef](float value) {
        if (GameController* c = rulesRef.Get()) c->ChangeCamDepthPosition(value);
    };

    // The window canvas over the model.
    engine::GameObject* canvasObject = engine::ui::CreateUiObject("Canvas");
    auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
    scaler->SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({UiTemplates::kReferenceWidth, UiTemplates::kReferenceHeight});
    scaler->SetMatchWidthOrHeight(0.5f);
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    engine::GameObject* uiParent = engine::ui::CreateUiObject("ui", canvasObject);
    engine::ui::RectTransform::Of(*uiParent)->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    engine::ui::RectTransform::Of(*uiParent)->SetSizeDelta({0.0f, 0.0f});
    const Workbook3DTemplates::Built window = Workbook3DTemplates::BuildWorkbookWindow(*uiParent, *canvas);
    engine::GameObject::Create("WindowManager")->AddComponentWith<WindowManager>([uiParent, canvas](WindowManager& m) {
        m.m_uiParent = engine::ui::RectTransform::Of(*uiParent);
        m.m_canvas = canvas;
    });
    // The share window hides the model while it stands over it.
    // Held, not looked up by name: a hidden object is not found by name, and
    // the model would stay hidden once the share window closes.
    engine::Ref<engine::GameObject> modelRef(model);
    WindowManager::SetGameSceneLocator([modelRef] { return modelRef.Get(); });

    window.input->m_camera = main;
    window.input->m_touchManager = touch;
    window.input->m_changeCamDepthPosition = depthSink;
    // The alternative orbit stays switched off; its reports go to the rules
    // all the same, should a scene switch it on.
    auto* orbit = main->gameObject().AddComponent<MouseOrbit>();
    orbit->m_changeCamDepthPosition = depthSink;
    orbit->m_longClickChanged = [rulesRef](bool on) {
        if (GameController* c = rulesRef.Get()) c->IsLongClick = on;
    };
    orbit->SetEnabled(false);

    engine::GameObject::Create("CameraManager3D")->AddComponentWith<CameraManager3D>([&](CameraManager3D& m) {
        m.m_camera = main;
        m.m_cameraSpace = window.workspace;
        m.m_canvasRectTransform = canvas->GetRectTransform();
    });

    engine::GameObject* controller = engine::GameObject::Create("GameScene");
    controller->AddComponentWith<GameScene>([main, save, video](GameScene& scene) {
        scene.mainCamera = main;
        scene.saveCamera = &save->gameObject();
        scene.videoCamera = video;
    });
    controller->AddComponent<AdsInit>();
}

void RegisterWorkbook3DScene(engine::Runtime& runtime) {
    VoxCubePrefab::Register();
    PaletteTemplates::Register();
    PaintParticles::Register();
    runtime.Scenes().Register("3DScene", [] { BuildWorkbook3DScene(); });
}

}  // namespace tesselka
