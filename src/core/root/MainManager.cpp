/*
 * Brings the services up over several frames, then moves the player between scenes and keeps play
 * time and saved works across pauses. Awake records the instance and starts StartupRoutine, which
 * ends by opening the library; both StartWorkbook overloads feed WorkbookRoutine. Scene changes
 * run as routines, and the screens themselves are reached through the registered IGameScreens, so
 * SetGameScreens has to come before the first Awake. OnPause and OnResume work as a pair: the
 * first stores play time and the session's end, the second reads both back.
 */
#include "src/core/root/MainManager.h"

#include <exception>

#include "engine/host/Analytics.h"
#include "engine/host/HostRegistry.h"
#include "engine/host/ObjectRef.h"
#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/storage/Paths.h"
#include "engine/ui/EventSystem.h"
#include "src/core/base/SystemExtends.h"
#include "src/core/catalog/CashImage3D.h"
#include "src/core/content/DataManager.h"
#include "src/core/device/DeepLinkWrapper.h"
#include "src/core/device/LocalNotificationWrapper.h"
#include "src/core/device/SystemToolsWrapper.h"
#include "src/core/root/AdsManager.h"
#include "src/core/root/RemoteAdsSwitch.h"
#include "src/core/services/BackgroundMusic.h"
#include "src/core/services/LocalizationManager.h"
#include "src/core/services/MainMenuState.h"
#include "src/core/settings/AppConfig.h"
#include "src/core/settings/AppData.h"
#include "src/core/settings/AppPathsConfig.h"
#include "src/core/works/SavedWorkData3D.h"
#include "src/core/works/SavedWorksList.h"

namespace tesselka {
namespace {

engine::Ref<MainManager> g_instance;
engine::Ref<engine::ui::EventSystem> g_uiInput;
// Not owned. Routines and asset callbacks hold on to the raw pointer across waits, so the
// registered object must outlive them.
IGameScreens* g_screens = nullptr;

// Play time after which the first week's long session is recorded.
constexpr float kWeekSecondsThreshold = 9768.0f;

}  // namespace

// True means the first-frame work is still to be done; Start clears it. Being static, it keeps a
// later MainManager in the same process from repeating that work.
bool MainManager::started = true;

// Defined here because the header only forward-declares SavedWorksList, and std::unique_ptr needs
// the complete type to delete it.
MainManager::MainManager() = default;
MainManager::~MainManager() = default;

MainManager* MainManager::Instance() { return g_instance.Get(); }

void MainManager::SetGameScreens(IGameScreens* screens) { g_screens = screens; }

IGameScreens* MainManager::GameScreens() {
    if (!g_screens) engine::Log::Error("MainManager: no screens are registered above the core");
    return g_screens;
}

// The registered screens stay in place; only the first-frame flag, the two object references and
// the ads switch are reset.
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
    if (IGameScreens* screens = GameScreens()) screens->InitShare();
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
    // Until this step GetSavedWorksList returns null, and a pause outside "2DScene" logs an error
    // instead of saving.
    m_savedWorksList = std::make_unique<SavedWorksList>();
    m_savedWorksList->Init();
    LocalizationManager::Instance().Init(localization);
    AppData::CheckSessionEvents();
    // Started, not awaited: the analytics calls below do not wait for the library scene to finish
    // loading.
    StartRoutine(StartLibraryRoutine(MainMenuPage::Library));
    engine::host::Analytics::Event("TesselkaGame");
    engine::host::Analytics::PageBegin("TesselkaGame");
}

void MainManager::Start() {
    if (!started) return;
    AdsManager::ShowSplashActivity();
    engine::Log::Info("Channel: " + channelString);
    // The match is case-sensitive and may fall anywhere in the identifier. A match uses the
    // channel set in the scene; otherwise the host activity is asked for it.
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
    // 9768 s is 2 h 42 min 48 s, counted across sessions because m_playTime continues from the
    // stored total. The WeekSecondsTracked check below keeps later frames from setting the flag
    // again.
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
        // The stored total only grows here, in whole seconds: with 100 stored and 160.7 played,
        // 160 is written, and OnResume continues from 160.
        if (AppData::SecondsInGame() < m_playTime) AppData::SetSecondsInGame(static_cast<std::int32_t>(m_playTime));
        AppData::SetEndSessionTime(engine::Time::Now());
        if (engine::Runtime::Current().Scenes().ActiveSceneName() != "2DScene") {
            // The throw lands in the handler below, which also skips SetUiInput(false), so input
            // stays as it was after a failed pause.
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
        m_playTime = static_cast<float>(AppData::SecondsInGame());
        // EndSessionTime was written by OnPause from the same clock. An absence of exactly 10 s
        // does not count as long; 10.5 s refreshes the catalog.
        const double away = engine::Time::Now().SecondsSince(AppData::EndSessionTime());
        if (away > 10.0) {
            ++m_catalogRefreshes;
            AppData::CheckSessionEvents();
            if (DataManager* data = DataManager::Instance()) {
                // The callback captures nothing and looks the screens up when the catalog arrives,
                // so it does not depend on this component still existing.
                data->GetImages(true, [](std::shared_ptr<ImagesInfo> catalog) {
                    if (IGameScreens* screens = GameScreens()) screens->UpdateLibrary(std::move(catalog));
                });
            }
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("MainManager resume: ") + e.what());
    }
    // Whatever failed above, the player must be able to touch the screen again.
    SetUiInput(true);
}

// The reference found at pause is kept, so resume re-enables the same event system without relying
// on Current() to return a disabled one. With none found, the call does nothing.
void MainManager::SetUiInput(bool enabled) {
    if (!g_uiInput) g_uiInput = engine::ui::EventSystem::Current();
    if (!g_uiInput) g_uiInput = engine::FindObjectOfType<engine::ui::EventSystem>(true);
    if (g_uiInput) g_uiInput->SetEnabled(enabled);
}

void MainManager::OnDestroy() {
    // If another MainManager has recorded itself since, its reference must survive the destruction
    // of this one.
    if (g_instance.Get() == this) g_instance.Reset();
}

// Only schedules the reset; IsCanShowInterstitial is not cleared here. The name must match the one
// registered in Awake.
void MainManager::InvokeSetCanShowInterstitial() { Invoke("SetCanShowInterstitial", 30.0f); }

void MainManager::StartLibrary(MainMenuPage page) { StartRoutine(StartLibraryRoutine(page)); }

engine::Routine MainManager::StartLibraryRoutine(MainMenuPage page) {
    engine::Runtime& runtime = engine::Runtime::Current();
    // When the library is already active the load is skipped, and only the page is opened after
    // the one-frame wait.
    if (runtime.Scenes().ActiveSceneName().find("LibraryScene") == std::string::npos) {
        auto load = runtime.Scenes().LoadSceneAsync("LibraryScene");
        if (load) co_await load;
    }
    co_await engine::NextFrame{};
    IGameScreens* screens = GameScreens();
    if (!screens || !screens->OpenMainMenu(page)) engine::Log::Error("MainManager: the library scene has no main menu");
}

void MainManager::StartWorkbook(std::shared_ptr<ImageInfo> imageInfo, ImageOpenType imageOpenType, MainMenuPage page,
                                std::function<void()> badHandler) {
    // A null picture ends the call before MainMenuState is touched, and badHandler is not called.
    // Otherwise the page and picture are remembered and WorkId is cleared, because no saved work
    // is being opened.
    if (!imageInfo) return;
    MainMenuState::LastPage = page;
    MainMenuState::ImageId = imageInfo->Id;
    MainMenuState::WorkId.reset();
    StartRoutine(WorkbookRoutine(std::move(imageInfo), imageOpenType, nullptr, std::move(badHandler)));
}

void MainManager::StartWorkbook(std::shared_ptr<ISavedWorkData> savedWorkData, ImageOpenType imageOpenType,
                                std::function<void()> badHandler) {
    if (!savedWorkData || !savedWorkData->GetImageInfo()) {
        engine::Log::Error("MainManager: a saved work without its picture cannot be opened");
        SystemExtends::SafeInvoke(badHandler);
        return;
    }
    // Fetched in its own statement because savedWorkData is moved in the call below, and the order
    // in which arguments are evaluated is not fixed.
    auto picture = savedWorkData->GetImageInfo();
    StartRoutine(WorkbookRoutine(std::move(picture), imageOpenType, std::move(savedWorkData), std::move(badHandler)));
}

// The parameters are taken by value so that the coroutine frame keeps them alive across its waits;
// references could dangle once StartWorkbook returns.
engine::Routine MainManager::WorkbookRoutine(std::shared_ptr<ImageInfo> imageInfo, ImageOpenType imageOpenType,
                                             std::shared_ptr<ISavedWorkData> savedWorkData,
                                             std::function<void()> badHandler) {
    engine::Log::Info("Opening picture " + imageInfo->ToString());
    engine::Runtime& runtime = engine::Runtime::Current();
    IGameScreens* screens = GameScreens();
    if (!screens) {
        SystemExtends::SafeInvoke(badHandler);
        co_return;
    }
    if (!imageInfo->Is3D) {
        auto load = runtime.Scenes().LoadSceneAsync("2DScene");
        if (load) co_await load;
        // There is no time limit: a "2DScene" whose workbook manager never appears leaves the
        // routine waiting here, and badHandler is not called.
        co_await engine::WaitUntil([screens] { return screens->IsWorkbook2DReady(); });
        runtime.UnloadUnusedAssets();
        screens->StartWorkbook2D(imageInfo, imageOpenType, savedWorkData);
        co_return;
    }
    DataManager* data = DataManager::Instance();
    if (!data) {
        screens->ShowNoInternetDialog();
        SystemExtends::SafeInvoke(badHandler);
        co_return;
    }
    // Null when there is no saved work or it is of another type; the 3D workbook is then started
    // without one.
    auto saved3D = std::dynamic_pointer_cast<SavedWorkData3D>(savedWorkData);
    // The routine ends right after this request, so the callback holds its own copies of what it
    // needs. A success without a model is handled as a failure.
    data->GetImageAsset3D<CashImage3D>(
        *imageInfo,
        [screens, imageInfo, saved3D, imageOpenType, badHandler](bool success, std::shared_ptr<CashImage3D> model) {
            if (success && model) {
                screens->StartWorkbook3D(imageInfo, std::move(model), saved3D, imageOpenType);
            } else {
                screens->ShowNoInternetDialog();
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
    // The root object survives this load through DontDestroyOnLoad. On the way back, "HueGarden"
    // does not contain "LibraryScene", so StartLibraryRoutine loads the library again.
    engine::Runtime::Current().Scenes().LoadSceneAsync("HueGarden");
}

std::string MainManager::GetChannel() {
    engine::host::ObjectRef activity(engine::host::HostRegistry::CurrentActivity());
    // A call that yields no value gives an empty channel, which Start passes on to analytics as it
    // is.
    return activity.Call<std::string>("GetChannel").value_or("");
}

void MainManager::OnLowMemoryMessage(std::string_view message) {
    engine::Log::Info("OnLowMemoryMessageReceived: " + std::string(message));
    engine::Runtime::Current().UnloadUnusedAssets();
}

void MainManager::OnOpenWithUrl(std::string_view) {}

}  // namespace tesselka
