#include "src/workbook3d/GameScene.h"

#include "engine/runtime/Transform.h"
#include "src/core/base/DebugLogger.h"
#include "src/core/root/MainManager.h"
#include "src/core/services/MainMenuState.h"
#include "src/ui/DialogToolWrapper.h"
#include "src/workbook2d/WorkbookModel.h"
#include "src/workbook3d/GameController.h"
#include "src/workbook3d/MVImporter.h"

namespace tesselka {

namespace {

void LeaveForTheLibrary() {
    if (MainManager* root = MainManager::Instance()) root->StartRoutine(root->StartLibraryRoutine(MainMenuState::LastPage));
    DialogToolWrapper::ShowNoInternetDialog();
}

void Pose(engine::Camera* camera, const CashImage3D& model, float size) {
    if (!camera) return;
    camera->transform().SetPosition(model.Position().ToVector3());
    camera->transform().SetRotation(model.Rotation().ToQuaternion());
    camera->SetOrthographicSize(size);
}

}  // namespace

void GameScene::BackButtonActions() {
    if (MainManager* root = MainManager::Instance()) root->StartLibrary(MainMenuPage::Library);
}

void GameScene::Start() {
    s_instance = this;
    BaseScene::Start();
    // The start-up routine's only work is to let the initialization go on.
    m_stopInit = false;
}

void GameScene::OnNavigatedTo(std::shared_ptr<NavigationArgs> args) {
    m_args = std::dynamic_pointer_cast<GameNavigationArgs>(args);
    if (!m_args) {
        DebugLogger::LogError("3DScene opened without its navigation arguments");
        Fail();
        return;
    }
    StartRoutine(Initialization(m_args));
}

void GameScene::Fail() {
    if (LeaveAfterFailure) {
        LeaveAfterFailure();
        return;
    }
    LeaveForTheLibrary();
}

engine::Routine GameScene::Initialization(std::shared_ptr<GameNavigationArgs> args) {
    m_imageInfo = args->ImageInfo;
    co_await engine::NextFrame{};
    while (m_stopInit) co_await engine::NextFrame{};
    WorkbookModel::Init();
    if (GameController* controller = GameController::Instance()) controller->VideoCamera = videoCamera;
    if (!LoadCustomVox(args->Model)) Fail();
}

bool GameScene::LoadCustomVox(std::shared_ptr<CashImage3D> model) {
    GameController* controller = GameController::Instance();
    controller->SetVox(model);
    if (!model || model->Vox().empty()) {
        DebugLogger::LogError("[MVVoxModel] Invalid file path or data");
        return false;
    }
    m_load3D = std::make_unique<Loader3D>();
    engine::Ref<GameController> keep(controller);
    m_load3D->Init([keep](const std::vector<engine::Color>& colors) {
        if (GameController* c = keep.Get()) c->Initilized(colors);
    });
    engine::GameObject* parent = engine::GameObject::Find(kModelParent);
    if (!parent) {
        DebugLogger::LogError("[Loader3D] Game object 3DVox not found. Create in scene this object!");
        return false;
    }
    VoxCubeBuilder builder(parent);
    if (!m_load3D->Load(model->Vox(), builder) || builder.TemplateMissing()) return false;
    controller->SetVoxCubeItems(builder.Cubes());
    InitCashImage3D(*model, *m_load3D->MV());

    const float camSize = model->CamSize();
    Pose(videoCamera.Get(), *model, SnapshotSize(camSize));
    if (engine::GameObject* snapshot = saveCamera.Get()) Pose(snapshot->GetComponent<engine::Camera>(), *model, SnapshotSize(camSize));
    engine::Camera* main = mainCamera ? mainCamera.Get() : engine::Camera::main();
    Pose(main, *model, MainSize(camSize));
    const float value = GameController::DepthValue(main ? main->orthographicSize() : MainSize(camSize));
    controller->SetTransparentColorByOffsetZ(value);
    controller->OnDepthCameraChange(value);
    return true;
}

void GameScene::CheatColorAll() {
    GameController* controller = GameController::Instance();
    for (const engine::Ref<VoxCubeItem>& ref : controller->VoxCubeItems()) {
        if (VoxCubeItem* cube = ref.Get()) {
            cube->CheatTochCubeItem();
            controller->SetCubeItemProgress(*cube);
        }
    }
}

}  // namespace tesselka
