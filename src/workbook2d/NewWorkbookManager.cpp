/*
 * Carries one visit to the 2D workbook from the picture to the saved work. Init stores the request
 * and starts a chain: InitRoutine waits for Start, the fetch answers to OnPicture, and
 * LoadImageRoutine builds the board, opens the window, applies the record and starts the autosave.
 * Pause, autosave, Exit and replay all go through SaveWork, which holds back while m_workPending
 * says that the record is not on the board yet.
 */
#include "src/workbook2d/NewWorkbookManager.h"

#include "engine/host/Analytics.h"
#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "src/core/content/DataManager.h"
#include "src/core/root/MainManager.h"
#include "src/core/services/MainMenuState.h"
#include "src/core/settings/AppData.h"
#include "src/core/works/History.h"
#include "src/core/works/SavedWorkData.h"
#include "src/core/works/SavedWorksList.h"
#include "src/ui/DialogToolWrapper.h"
#include "src/ui/WindowManager.h"
#include "src/workbook2d/CameraManager.h"
#include "src/workbook2d/ColoringVideo.h"
#include "src/workbook2d/IWorkbookWindow.h"
#include "src/workbook2d/NumberColoring.h"
#include "src/workbook2d/WorkbookModel.h"

namespace tesselka {

void NewWorkbookManager::Awake() {
    s_instance = this;
    WorkbookModel::Init();
    engine::Ref<NewWorkbookManager> self(this);
    WorkbookModel::Instance()->CurrentColorModel().OnStateChanged.AddListener([self](CurrentColorModel& model, bool) {
        if (self && self->m_numberColoring) self->m_numberColoring->SetColor(model.Color());
    });
}

void NewWorkbookManager::Start() { m_stopInit = false; }

void NewWorkbookManager::Init(std::shared_ptr<ImageInfo> imageInfo, ImageOpenType imageOpenType,
                              std::shared_ptr<ISavedWorkData> savedWorkData) {
    engine::Time::SetTargetFrameRate(30);
    m_imageInfo = std::move(imageInfo);
    m_openType = imageOpenType;
    m_savedWorkData = std::move(savedWorkData);
    // Raised before the first routine runs, so a pause during the fetch already finds it set; a
    // new work, which has no record, does not raise it.
    m_workPending = m_savedWorkData != nullptr;
    m_boardReady = false;
    engine::Log::Info("Workbook opens " + (m_imageInfo ? m_imageInfo->ToString() : std::string("no picture")));
    StartRoutine(InitRoutine());
}

engine::Routine NewWorkbookManager::InitRoutine() {
    while (m_stopInit) co_await engine::NextFrame();
    DataManager* data = DataManager::Instance();
    if (!m_imageInfo || !data) {
        engine::Log::Error("NewWorkbookManager: no picture or no catalog service to fetch it from");
        OnPicture(nullptr);
        co_return;
    }
    // The fetch may answer after the scene has gone, hence the Ref. The handler ignores the
    // success flag and goes by the texture alone, null meaning failure.
    engine::Ref<NewWorkbookManager> self(this);
    auto handler = [self](bool, std::shared_ptr<engine::Texture2D> texture) {
        if (self) self->OnPicture(std::move(texture));
    };
    if (m_imageInfo->Url) data->GetImageAsset(*m_imageInfo, handler);
    else data->GetPhotoAsset(m_imageInfo->Id.value_or(std::string()), handler);
}

// A null texture ends the visit: the library is opened again, the dialog shown and no board built.
// InitRoutine takes this path too when there is nothing to fetch.
void NewWorkbookManager::OnPicture(std::shared_ptr<engine::Texture2D> texture) {
    if (!texture) {
        if (MainManager* root = MainManager::Instance()) root->StartLibrary(MainMenuState::LastPage);
        DialogToolWrapper::ShowNoInternetDialog();
        return;
    }
    m_tex = std::move(texture);
    StartRoutine(LoadImageRoutine());
}

engine::Routine NewWorkbookManager::LoadImageRoutine() {
    NumberColoring* board = m_numberColoring.Get();
    if (!board) {
        engine::Log::Error("NewWorkbookManager: the scene has no board");
        co_return;
    }
    board->Init(m_imageInfo, m_openType, m_tex);
    // One frame here against the two that the board's DeferredEnableRoutine waits before it
    // recounts: progress applied below is therefore in place when that recount reads it. A longer
    // wait would leave the counts of a blank board.
    co_await engine::NextFrame();
    if (m_cameraManager) m_cameraManager->EnableBackCamera();
    IWorkbookWindow* window = OpenWindow();
    if (window) window->RemoveVideoWaiter();
    // The window counts a finished work when it is given the palette, so the
    // work is on the board first.
    if (m_savedWorkData && m_numberColoring) m_savedWorkData->Apply(*m_numberColoring);
    m_workPending = false;
    if (window && m_numberColoring) window->Init(m_numberColoring->GetColors());
    if (m_cameraManager && m_tex) {
        m_cameraManager->Init(static_cast<float>(m_tex->Width()), static_cast<float>(m_tex->Height()));
    }
    if (m_imageInfo && m_imageInfo->Id) engine::host::Analytics::PageBegin("image" + *m_imageInfo->Id);
    m_boardReady = true;

    // The tutorial's slides start only once the frames are short again.
    while (engine::Time::deltaTime() > kShortFrameSeconds) co_await engine::NextFrame();
    if (!AppData::TutorialCompleted()) OpenTutorial();
    m_autosave = StartRoutine(SaveWorkRoutine());
}

IWorkbookWindow* NewWorkbookManager::OpenWindow() {
    WindowManager* windows = WindowManager::Instance();
    BaseWindow* opened = windows ? windows->OpenWorkbook() : nullptr;
    auto* window = dynamic_cast<IWorkbookWindow*>(opened);
    if (!window) engine::Log::Info("NewWorkbookManager: the scene has no workbook window; the board goes on without it");
    return window;
}

void NewWorkbookManager::OpenTutorial() {
    WindowManager* windows = WindowManager::Instance();
    auto* tutorial = dynamic_cast<ITutorialWindow*>(windows ? windows->OpenTutorial() : nullptr);
    if (!tutorial) {
        engine::Log::Info("NewWorkbookManager: no tutorial window to open");
        return;
    }
    tutorial->Init("picture", "2D");
}

engine::Routine NewWorkbookManager::SaveWorkRoutine() {
    for (;;) {
        // Waiting first puts the first autosave 30 seconds after this routine starts rather than
        // at once.
        co_await engine::WaitForSeconds(kAutosaveSeconds);
        SaveWork(false);
    }
}

// Writes the progress to the store and answers the current record. A failure on the way, such as
// an empty PNG or no store, answers the former record, which may be null.
std::shared_ptr<ISavedWorkData> NewWorkbookManager::SaveWork(bool force) {
    if (m_workPending) {
        engine::Log::Info("NewWorkbookManager: the saved work is not on the board yet; nothing is saved");
        return m_savedWorkData;
    }
    NumberColoring* board = m_numberColoring.Get();
    // Force matters only for a work without a record: when IsNeedToSave says no, the autosave
    // skips it but a forced call goes on. With a record this test is always passed.
    if (!m_savedWorkData && !SavedWorkData::IsNeedToSave(board) && !force) return nullptr;
    if (!board) return m_savedWorkData;
    std::vector<std::uint8_t> png = board->GetRes();
    if (png.empty()) return m_savedWorkData;
    SavedWorksList* store = Store();
    if (!store) {
        engine::Log::Error("NewWorkbookManager: no saved-works store; the work is not saved");
        return m_savedWorkData;
    }
    auto record = std::dynamic_pointer_cast<SavedWorkData>(m_savedWorkData);
    // The record is kept for the next call, which hands it back to the store; a save that answers
    // null leaves the former one in place.
    if (auto saved = store->Save(m_imageInfo, std::move(png), record, board->Completed())) m_savedWorkData = saved;
    return m_savedWorkData;
}

void NewWorkbookManager::Exit() {
    // Saving comes first, while the board and its progress texture still exist.
    SaveWork(false);
    if (MainManager* root = MainManager::Instance()) root->StartLibrary(MainMenuState::LastPage);
    else engine::Log::Error("NewWorkbookManager: no root object to open the library");
}

void NewWorkbookManager::PlayVideo() {
    // An unforced save yields no record for a new work with nothing to save, and that is what
    // stops the replay here.
    std::shared_ptr<ISavedWorkData> record = SaveWork(false);
    if (!record) {
        engine::Log::Info("NewWorkbookManager: nothing painted yet; there is nothing to replay");
        return;
    }
    ColoringVideo* video = m_coloringVideo.Get();
    NumberColoring* board = m_numberColoring.Get();
    if (!video || !board) {
        engine::Log::Error("NewWorkbookManager: the scene has no replay");
        return;
    }
    video->Init(board->GetFullTexture(), std::move(record));
}

SavedWorksList* NewWorkbookManager::Store() const {
    MainManager* root = MainManager::Instance();
    return root ? root->GetSavedWorksList() : nullptr;
}

void NewWorkbookManager::OnApplicationPause(bool paused) {
    if (paused) SaveWork(false);
}

void NewWorkbookManager::OnDestroy() {
    if (m_savedWorkData && m_savedWorkData->History2()) m_savedWorkData->History2()->Close();
}

}  // namespace tesselka
