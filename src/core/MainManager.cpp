/*
 * Takes the process from launch to the library, keeps the play time, and opens pictures from one
 * object that outlives scene changes. Awake starts a routine that spreads the services' set-up
 * over frames and ends by starting the library routine. Both StartWorkbook overloads lead to
 * WorkbookRoutine, which either loads the 2D scene or fetches a 3D model and navigates with it.
 * Pause and resume share the play time with AppData, and the saved-works store they rely on exists
 * only from the third start-up step.
 */
#include "src/core/MainManager.h"

#include <exception>

#include "engine/host/Analytics.h"
#include "engine/host/HostRegistry.h"
#include "engine/host/ObjectRef.h"
#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/storage/Paths.h"
#include "engine/ui/EventSystem.h"
#include "src/core/AdsManager.h"
#include "src/core/AppConfig.h"
#include "src/core/AppData.h"
#include "src/core/AppPathsConfig.h"
#include "src/core/BackgroundMusic.h"
#include "src/core/CashImage3D.h"
#include "src/core/DataManager.h"
#include "src/core/DeepLinkWrapper.h"
#include "src/core/LocalNotificationWrapper.h"
#include "src/core/LocalizationManager.h"
#include "src/core/NavigationService.h"
#include "src/core/RemoteAdsSwitch.h"
#include "src/core/SavedWorkData3D.h"
#include "src/core/SavedWorksList.h"
#include "src/core/SystemExtends.h"
#include "src/core/SystemToolsWrapper.h"
#include "src/library/MainMenu.h"
#include "src/platform/ShareWrapper.h"
#include "src/ui/DialogToolWrapper.h"
#include "src/ui/WindowManager.h"
#include "src/workbook2d/NewWorkbookManager.h"
#include "src/workbook3d/GameNavigationArgs.h"

namespace tesselka {
namespace {

engine::Ref<MainManager> g_instance;
// The event system that SetUiInput last found, kept so that resume can enable the same one that
// pause disabled.
engine::Ref<engine::ui::EventSystem> g_uiInput;

// Play time after which the first week's long session is recorded.
constexpr float kWeekSecondsThreshold = 9768.0f;

}  // namespace

// True until the first Start has run, so it means that the launch work is still to be done. Being
// static, it keeps a later manager in the same process from repeating that work.
bool MainManager::started = true;

MainManager::MainManager() = default;
MainManager::~MainManager() = default;

MainManager* MainManager::Instance() { return g_instance.Get(); }

void MainManager::ResetProcessStateForTesting() {
    started = true;
    g_instance.Reset();
    g_uiInput.Reset();
    RemoteAdsSwitch::ResetForTesting();
}

bool MainManager::IsFirstDate() { return RemoteAdsSwitch::IsFirstDate(); }

void MainManager::Awake() {
    g_instance = this;
    engine::DontDestroyOnLoad(&gameObject());
    // Handlers are found by these strings; this one must match the name that
    // InvokeSetCanShowInterstitial passes to Invoke.
    RegisterMethod("SetCanShowInterstitial", [this] { SetCanShowInterstitial(); });
    RegisterMethod("OnLowMemoryMessage", [this](std::string_view message) { OnLowMemoryMessage(message); });
    RegisterMethod("OnOpenWithUrl", [this](std::string_view url) { OnOpenWithUrl(url); });
    StartRoutine(StartupRoutine());
    m_playTime = static_cast<float>(AppData::SecondsInGame());
}

engine::Routine MainManager::StartupRoutine() {
    // Step 1, while the root object is being created.
    DeepLinkWrapper::Init();
    AppPathsConfig::Init();
    ShareWrapper::Init();
    co_await engine::NextFrame{};

    // Step 2.
    AppData::Init();
    LocalNotificationWrapper::Instance()->Init();
    (void)SystemToolsWrapper::GetUid();
    co_await engine::NextFrame{};

    // Step 3.
    if (DataManager* data = DataManager::Instance()) {
        data->Init();
    } else {
        engine::Log::Error("MainManager: the first scene has no DataManager");
    }
    // Until this line has run the store is null, which OnPause checks before saving.
    m_savedWorksList = std::make_unique<SavedWorksList>();
    m_savedWorksList->Init();
    LocalizationManager::Instance().Init(localization);
    AppData::CheckSessionEvents();
    // Started as a routine of its own and not awaited, so the analytics calls below do not wait
    // for the library scene to load.
    StartRoutine(StartLibraryRoutine(MainMenuPage::Library));
    engine::host::Analytics::Event("TesselkaGame");
    engine::host::Analytics::PageBegin("TesselkaGame");
}

void MainManager::Start() {
    if (!started) return;
    AdsManager::ShowSplashActivity();
    engine::Log::Info("Channel: " + channelString);
    // The application identifier chooses both the key and the source of the channel: the
    // channelString field, or the host activity's answer through GetChannel.
    if (engine::storage::Paths::ApplicationIdentifier().find("Tesselka") != std::string::npos) {
        engine::host::Analytics::Start(AppConfig::AnalyticsKey(), channelString);
    } else {
        engine::host::Analytics::Start(AppConfig::AnalyticsKeyOther(), GetChannel());
    }
    engine::host::Analytics::SetAutoActivityDuration(false);
    started = false;
}

void MainManager::Update() {
    m_playTime += engine::Time::deltaTime();
    // The threshold is 2 hours, 42 minutes and 48 seconds of play. Once it is passed this test
    // holds on every frame, so the tracked flag below is what keeps the setter from running again.
    if (m_playTime >= kWeekSecondsThreshold && AppData::Inited()) {
        const double days = engine::Time::UtcNow().DaysSince(AppData::FirstLaunch());
        if (days <= 7.0 && !AppData::WeekSecondsTracked()) AppData::SetWeekSecondsTracked(true);
    }
}

void MainManager::OnApplicationPause(bool paused) {
    if (paused) {
        OnPause();
    } else {
        OnResume();
    }
}

void MainManager::OnPause() {
    try {
        // The stored value only grows, and the cast drops the fraction: 125.8 seconds are kept as
        // 125, and resume continues from 125.
        if (AppData::SecondsInGame() < m_playTime) AppData::SetSecondsInGame(static_cast<std::int32_t>(m_playTime));
        AppData::SetEndSessionTime(engine::Time::Now());
        // The store is not saved from here while the 2D scene is active, and in that case it may
        // also still be null without an error.
        if (engine::Runtime::Current().Scenes().ActiveSceneName() != "2DScene") {
            // Caught below and logged, so a pause during start-up does not end the process.
            if (!m_savedWorksList) throw std::runtime_error("the saved-works store is not made yet");
            m_savedWorksList->Save();
        }
        SetUiInput(false);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("MainManager pause: ") + e.what());
    }
}

void MainManager::OnResume() {
    try {
        // Going back to the stored value leaves out whatever was added to the counter after the
        // pause.
        m_playTime = static_cast<float>(AppData::SecondsInGame());
        const double away = engine::Time::Now().SecondsSince(AppData::EndSessionTime());
        // Only an absence of more than ten seconds counts as a new session: 10.0 changes nothing,
        // 10.5 checks the session events and asks for the catalog again.
        if (away > 10.0) {
            ++m_catalogRefreshes;
            AppData::CheckSessionEvents();
            if (DataManager* data = DataManager::Instance()) {
                // The callback captures nothing and looks up the window manager when the catalog
                // arrives, as the menu may be gone or not yet open by then.
                data->GetImages(true, [](std::shared_ptr<ImagesInfo> catalog) {
                    WindowManager* windows = WindowManager::Instance();
                    if (!windows) return;
                    if (MainMenuBase* menu = windows->GetMainMenu()) menu->UpdateLibrary(std::move(catalog));
                });
            }
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("MainManager resume: ") + e.what());
    }
    // Whatever failed above, the player must be able to touch the screen again.
    SetUiInput(true);
}

void MainManager::SetUiInput(bool enabled) {
    if (!g_uiInput) g_uiInput = engine::ui::EventSystem::Current();
    if (!g_uiInput) g_uiInput = engine::FindObjectOfType<engine::ui::EventSystem>(true);
    if (g_uiInput) g_uiInput->SetEnabled(enabled);
}

void MainManager::OnDestroy() {
    // Only the registered manager clears the reference; otherwise destroying an older one would
    // unregister its successor.
    if (g_instance.Get() == this) g_instance.Reset();
}

void MainManager::InvokeSetCanShowInterstitial() { Invoke("SetCanShowInterstitial", 30.0f); }

void MainManager::StartLibrary(MainMenuPage page) { StartRoutine(StartLibraryRoutine(page)); }

engine::Routine MainManager::StartLibraryRoutine(MainMenuPage page) {
    engine::Runtime& runtime = engine::Runtime::Current();
    // When the library is already active the load is skipped, and only the menu is opened again on
    // the wanted page.
    if (runtime.Scenes().ActiveSceneName().find("LibraryScene") == std::string::npos) {
        auto load = runtime.Scenes().LoadSceneAsync("LibraryScene");
        if (load) co_await load;
    }
    // Gives the scene's objects a frame to come up before the window manager is looked up.
    co_await engine::NextFrame{};
    WindowManager* windows = WindowManager::Instance();
    MainMenuBase* menu = windows ? windows->OpenMainMenu() : nullptr;
    if (!menu) {
        engine::Log::Error("MainManager: the library scene has no main menu");
        co_return;
    }
    menu->Init(page);
}

void MainManager::StartWorkbook(std::shared_ptr<ImageInfo> imageInfo, ImageOpenType imageOpenType, MainMenuPage page,
                                std::function<void()> badHandler) {
    // A null picture is ignored without calling badHandler, unlike the saved-work overload below,
    // which logs and calls it.
    if (!imageInfo) return;
    MainMenu::LastPage = page;
    MainMenu::ImageId = imageInfo->Id;
    // The menu's last choice is now a picture and not a saved work, so an earlier work id must not
    // linger.
    MainMenu::WorkId.reset();
    StartRoutine(WorkbookRoutine(std::move(imageInfo), imageOpenType, nullptr, std::move(badHandler)));
}

void MainManager::StartWorkbook(std::shared_ptr<ISavedWorkData> savedWorkData, ImageOpenType imageOpenType,
                                std::function<void()> badHandler) {
    if (!savedWorkData || !savedWorkData->GetImageInfo()) {
        engine::Log::Error("MainManager: a saved work without its picture cannot be opened");
        SystemExtends::SafeInvoke(badHandler);
        return;
    }
    // Taken out before the call because savedWorkData is moved in the same argument list, where
    // the order of evaluation is not fixed.
    auto picture = savedWorkData->GetImageInfo();
    StartRoutine(WorkbookRoutine(std::move(picture), imageOpenType, std::move(savedWorkData), std::move(badHandler)));
}

// The parameters are taken by value because the routine goes on after its caller has returned;
// references could dangle after the first co_await. Only the 3D path uses badHandler.
engine::Routine MainManager::WorkbookRoutine(std::shared_ptr<ImageInfo> imageInfo, ImageOpenType imageOpenType,
                                             std::shared_ptr<ISavedWorkData> savedWorkData,
                                             std::function<void()> badHandler) {
    engine::Log::Info("Opening picture " + imageInfo->ToString());
    engine::Runtime& runtime = engine::Runtime::Current();
    if (!imageInfo->Is3D) {
        auto load = runtime.Scenes().LoadSceneAsync("2DScene");
        if (load) co_await load;
        // The end of the load does not prove that the manager is there, and Init below
        // dereferences it without a check.
        co_await engine::WaitUntil([] { return NewWorkbookManager::Instance() != nullptr; });
        runtime.UnloadUnusedAssets();
        NewWorkbookManager::Instance()->Init(imageInfo, imageOpenType, savedWorkData);
        co_return;
    }
    DataManager* data = DataManager::Instance();
    if (!data) {
        DialogToolWrapper::ShowNoInternetDialog();
        SystemExtends::SafeInvoke(badHandler);
        co_return;
    }
    // Null when there is no saved work or it is not a 3D one; the 3D scene is then given the
    // picture and model alone.
    auto saved3D = std::dynamic_pointer_cast<SavedWorkData3D>(savedWorkData);
    // The lambda holds copies of the shared pointers and the handler, so it stays valid if the
    // answer comes after this routine has ended.
    data->GetImageAsset3D<CashImage3D>(
        *imageInfo, [imageInfo, saved3D, imageOpenType, badHandler](bool success, std::shared_ptr<CashImage3D> model) {
            // A reported success without a model is treated as a failure.
            if (success && model) {
                NavigationService::Navigate(
                    std::make_shared<GameNavigationArgs>(imageInfo, std::move(model), saved3D, imageOpenType), true);
            } else {
                DialogToolWrapper::ShowNoInternetDialog();
                SystemExtends::SafeInvoke(badHandler);
            }
        });
}

void MainManager::ButtonToTesselka() {
    engine::host::Analytics::Event("TesselkaGame");
    engine::host::Analytics::PageBegin("TesselkaGame");
    engine::host::Analytics::PageEnd("HueGardenGame");
    StartRoutine(StartLibraryRoutine(MainMenuPage::Library));
}

void MainManager::ButtonToHueGardenGame() {
    if (BackgroundMusic* music = BackgroundMusic::musicMgr()) music->StopTrack();
    engine::host::Analytics::Event("HueGardenGame");
    engine::host::Analytics::PageBegin("HueGardenGame");
    engine::host::Analytics::PageEnd("TesselkaGame");
    // The load is only started here; nothing waits for it or checks that it began.
    engine::Runtime::Current().Scenes().LoadSceneAsync("HueGarden");
}

std::string MainManager::GetChannel() {
    engine::host::ObjectRef activity(engine::host::HostRegistry::CurrentActivity());
    // Gives an empty string when the host call returns no value.
    return activity.Call<std::string>("GetChannel").value_or("");
}

void MainManager::OnLowMemoryMessage(std::string_view message) {
    engine::Log::Info("OnLowMemoryMessageReceived: " + std::string(message));
    engine::Runtime::Current().UnloadUnusedAssets();
}

void MainManager::OnOpenWithUrl(std::string_view) {}

}  // namespace tesselka
