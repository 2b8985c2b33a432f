/*
 * Carries one visit from its navigation arguments to an open workbook window. Navigation starts a
 * routine that waits for Start, prepares the progress and the controller and loads the model; the
 * listener on VoxLoadComplete starts a second routine that opens the window, sets up the camera
 * manager and may open the tutorial. The listener goes in before the load that hands over the
 * colours, or an announcement made during it would go unheard. Missing arguments and a refused
 * model both end in Fail.
 */
#include "src/workbook3d/GameScene.h"

#include "engine/runtime/Runtime.h"
#include "engine/runtime/Transform.h"
#include "src/core/base/DebugLogger.h"
#include "src/core/root/MainManager.h"
#include "src/core/services/MainMenuState.h"
#include "src/ui/DialogToolWrapper.h"
#include "src/core/settings/AppData.h"
#include "src/ui/WindowManager.h"
#include "src/workbook2d/ColorsPanel.h"
#include "src/workbook2d/IWorkbookWindow.h"
#include "src/workbook2d/WorkbookModel.h"
#include "src/workbook3d/CameraManager3D.h"
#include "src/workbook3d/NewWorkbook3D.h"
#include "src/workbook3d/PaletteBoard3D.h"
#include "src/workbook3d/ProgressManager.h"
#include "src/workbook3d/GameController.h"
#include "src/workbook3d/MVImporter.h"

namespace tesselka {

namespace {

void LeaveForTheLibrary() {
    if (MainManager* root = MainManager::Instance()) root->StartRoutine(root->StartLibraryRoutine(MainMenuState::LastPage));
    DialogToolWrapper::ShowNoInternetDialog();
}

// All three cameras take the record's position and rotation, so they see the model from the same
// side and differ only in orthographic size. An absent camera is skipped.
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
    // The cast gives null both for arguments of another scene and for none at all, and either way
    // no routine starts.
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
    // The scene can be navigated to before its Start has run, so after one frame the routine polls
    // until Start clears m_stopInit.
    co_await engine::NextFrame{};
    while (m_stopInit) co_await engine::NextFrame{};
    WorkbookModel::Init();
    ProgressManager::Instance()->Init(m_imageInfo, saveCamera.Get(), args->SavedWorkData);
    GameController* controller = GameController::Instance();
    // A repeated initialization would otherwise leave two listeners and open the window twice.
    // Token 0 stands for no listener.
    if (m_controller && m_loadCompleteToken) m_controller->VoxLoadComplete.RemoveListener(m_loadCompleteToken);
    // The listener holds a Ref and checks it at each call, since the controller's event does not
    // keep the scene alive.
    engine::Ref<GameScene> self(this);
    m_loadCompleteToken = controller->VoxLoadComplete.AddListener([self](const std::vector<engine::Color>& colors) {
        if (GameScene* scene = self.Get()) scene->VoxLoadCompleteHandler(colors);
    });
    m_controller = controller;
    controller->VideoCamera = videoCamera;
    if (!LoadCustomVox(args->Model)) Fail();
}

bool GameScene::LoadCustomVox(std::shared_ptr<CashImage3D> model) {
    GameController* controller = GameController::Instance();
    // The record is handed over before it is checked, so after a failed load the controller holds
    // it all the same, even when it is null.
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
    // A successful read is not enough: the builder also reports when it had no template for the
    // cubes, and that counts as a failed load.
    if (!m_load3D->Load(model->Vox(), builder) || builder.TemplateMissing()) return false;
    controller->SetVoxCubeItems(builder.Cubes());
    InitCashImage3D(*model, *m_load3D->MV());

    const float camSize = model->CamSize();
    // For a camera size of 15 the snapshot and video cameras get 7.5 and the main camera gets 10,
    // whose depth value is (15 - 10) / 10 = 0.5.
    Pose(videoCamera.Get(), *model, SnapshotSize(camSize));
    if (engine::GameObject* snapshot = saveCamera.Get()) Pose(snapshot->GetComponent<engine::Camera>(), *model, SnapshotSize(camSize));
    engine::Camera* main = mainCamera ? mainCamera.Get() : engine::Camera::main();
    Pose(main, *model, MainSize(camSize));
    // Read back after the pose, so the fade of the numbers matches the size the camera really has;
    // without a camera the size it would have got is used.
    const float value = GameController::DepthValue(main ? main->orthographicSize() : MainSize(camSize));
    controller->SetTransparentColorByOffsetZ(value);
    controller->OnDepthCameraChange(value);
    return true;
}

void GameScene::VoxLoadCompleteHandler(const std::vector<engine::Color>& colors) {
    StartRoutine(OpenWindowRoutine(colors));
}

// The colours are taken by value because the routine runs on over later frames, when the reference
// passed by the event may no longer be valid.
engine::Routine GameScene::OpenWindowRoutine(std::vector<engine::Color> colors) {
    // The colours can arrive while LoadCustomVox is still running. Waiting a frame lets it hand
    // over the cubes and pose the cameras before the window restores the progress.
    co_await engine::NextFrame{};
    WindowManager* windows = WindowManager::Instance();
    BaseWindow* opened = windows ? windows->OpenWorkbook3D() : nullptr;
    if (auto* window = dynamic_cast<IWorkbookWindow*>(opened)) {
        // The 3D board has to be in the colours panel before Init, which builds the palette.
        if (auto* workbook = dynamic_cast<NewWorkbook3D*>(opened); workbook && workbook->m_colorsPanel)
            workbook->m_colorsPanel->SetBoard(std::make_unique<PaletteBoard3D>());
        window->Init(colors);
    } else {
        // Without the window nothing restores the progress; the visit still
        // plays and saves.
        DebugLogger::LogError("[GameScene] The scene has no 3D workbook window");
        if (GameController* controller = GameController::Instance()) controller->UpdateColors();
    }
    co_await engine::NextFrame{};
    if (CameraManager3D* cameras = engine::FindObjectOfType<CameraManager3D>()) cameras->Init();
    if (!AppData::TutorialCompleted()) OpenTutorial();
}

void GameScene::OpenTutorial() {
    WindowManager* windows = WindowManager::Instance();
    BaseWindow* opened = windows ? windows->OpenTutorial3D() : nullptr;
    auto* tutorial = dynamic_cast<ITutorialWindow*>(opened);
    if (!tutorial) {
        DebugLogger::Log("[GameScene] No 3D tutorial window to open");
        return;
    }
    tutorial->Init("picture", "3D");
    // The model is hidden while the tutorial is up and shown again when it starts to close. This
    // comes after the check for the window, so a missing tutorial never leaves the model hidden.
    engine::Ref<engine::GameObject> board(engine::GameObject::Find(kModelParent));
    if (board) board->SetActive(false);
    opened->OnStartClose.AddListener([board] {
        if (board) board->SetActive(true);
    });
}

void GameScene::OnDestroy() {
    // Uses the stored controller rather than Instance(), which could create a new one while the
    // scene is being torn down.
    if (GameController* controller = m_controller.Get(); controller && m_loadCompleteToken)
        controller->VoxLoadComplete.RemoveListener(m_loadCompleteToken);
    m_loadCompleteToken = 0;
    BaseScene::OnDestroy();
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
