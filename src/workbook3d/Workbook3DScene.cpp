// The 3D workbook's scene: its controller, which receives the navigation
// arguments, the model's parent "3DVox", the main camera that draws the
// number faces, the snapshot and video cameras that draw the plain cubes
// (switched off: they render only when asked), the rules and the paint
// particles.

#include "engine/render/Camera.h"
#include "engine/render/Layers.h"
#include "engine/ui/EventSystem.h"
#include "src/core/root/AdsManager.h"
#include "src/ui/UiTheme.h"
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
    engine::GameObject::Create(GameScene::kModelParent);
    const int numbers = engine::LayerMask::AddLayer(VoxConstants::NumbersLayer);
    const int snapshot = engine::LayerMask::AddLayer(VoxConstants::SnapshotLayer);
    engine::Camera* main = MakeCamera("Main Camera", numbers < 0 ? engine::LayerMask::kDefault : numbers, true);
    main->gameObject().SetTag("MainCamera");
    engine::Camera* save = MakeCamera("SaveCamera", snapshot < 0 ? engine::LayerMask::kDefault : snapshot, false);
    engine::Camera* video = MakeCamera("VideoCamera", snapshot < 0 ? engine::LayerMask::kDefault : snapshot, false);
    GameController::Instance();
    PaintParticles::Instance();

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
    PaintParticles::Register();
    runtime.Scenes().Register("3DScene", [] { BuildWorkbook3DScene(); });
}

}  // namespace tesselka
