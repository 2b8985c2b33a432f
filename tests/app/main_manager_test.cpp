// The application root end to end: start-up order, first-frame work, pause
// and resume, opening pictures, the ads switch and gate, navigation.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "engine/host/Analytics.h"
#include "engine/host/HostRegistry.h"
#include "engine/host/RecordingClass.h"
#include "engine/net/Network.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/ui/EventSystem.h"
#include "src/app/Scenes.h"
#include "src/core/catalog/ImageInfo.h"
#include "src/core/root/AdsManager.h"
#include "src/core/root/MainManager.h"
#include "src/core/root/RemoteAdsSwitch.h"
#include "src/core/services/NavigationService.h"
#include "src/core/settings/AppConfig.h"
#include "src/core/settings/AppData.h"
#include "src/core/settings/AppPathsConfig.h"
#include "src/core/settings/StoredSettingsWrapper.h"
#include "src/core/works/SavedWorkData.h"
#include "src/core/works/SavedWorksList.h"
#include "src/huegarden/data/GlobalControl.h"
#include "src/library/MainMenu.h"
#include "src/ui/WindowManager.h"
#include "src/workbook2d/NewWorkbookManager.h"
#include "src/workbook3d/GameScene.h"
#include "tests/support/TestRuntime.h"
#include "tools/server/ContentServer.h"

namespace {

using namespace tesselka;

// Length in seconds of one simulated frame. The tests step time by hand through Frames(count,
// seconds), so nothing here waits for a real display.
constexpr float kFrame = 1.0f / 60.0f;

// Fixture for the root's tests. The root, settings, navigation, ads and analytics keep
// process-wide state, so the constructor resets it before each test, then puts a recording class
// in the plug-in's place and a lambda in the place of the switch's remote read. No scene is loaded
// yet: a test calls Start or StartAndReachLibrary itself, and can change switchText before that.
class MainManagerTest : public testsupport::RuntimeTest {
protected:
    MainManagerTest() {
        MainManager::ResetProcessStateForTesting();
        AppData::ResetInitedForTesting();
        NavigationService::ResetForTesting();
        AdsManager::ResetForTesting();
        engine::host::HostRegistry::Reset();
        engine::host::Analytics::SetFileEnabled(false);
        engine::host::Analytics::ClearForTesting();
        // Start-up sees no network, so its outcome does not depend on the machine that runs the
        // tests.
        engine::net::Network::SetReachabilityForTesting(engine::net::NetworkReachability::NotReachable);
        engine::storage::Paths::SetApplicationIdentifier("com.tesselka.Tesselka3D");
        // The lambda reads switchText when it is called, not now, so a test may still change the
        // answer. It captures this, which is why the destructor has to take it out again.
        RemoteAdsSwitch::SetFetcher([this](const std::string&, double) {
            ++switchReads;
            return switchText;
        });
        ads = std::make_shared<engine::host::RecordingClass>(AdsManager::PluginClassName());
        // These calls get an empty result: the tests care about whether and how often they arrive,
        // which CallCount reports afterwards.
        for (const char* method : {"ShowSplashActivity", "InitRewardVideo", "InitIntAds", "AddBannerAds",
                                   "RemoveBannerAds", "ShowInt", "ShowInt_Normal", "ShowRewardVideo"}) {
            ads->SetResult(method, engine::host::Value());
        }
        ads->SetResult("IsRewardVideoLoaded", engine::host::Value(true));
        // The same object is registered under the plug-in's class name and set as the ads
        // platform, so calls by either way land in one record.
        engine::host::HostRegistry::RegisterClass(ads);
        engine::host::HostRegistry::SetAdsPlatform(ads);
        // The scene names have to be known before Start loads the first one.
        RegisterScenes(Rt());
    }
    // Undoes what would outlive the test: the forced reachability, the switched-off analytics file
    // and the fetcher that points into this object.
    ~MainManagerTest() override {
        engine::net::Network::SetReachabilityForTesting(std::nullopt);
        engine::host::Analytics::SetFileEnabled(true);
        RemoteAdsSwitch::SetFetcher(nullptr);
        MainManager::ResetProcessStateForTesting();
    }

    // Loads the first scene at once and runs no frame, so on return only the start-up step done
    // inside creation has happened.
    void Start() { ASSERT_TRUE(Rt().Scenes().LoadSceneNow(kFirstSceneName)); }
    // Start-up is spread over frames, so this steps until the menu is ready, with 20 frames as the
    // limit that turns a hang into a failure. A fatal assertion in here ends this helper, not the
    // test that called it.
    void StartAndReachLibrary() {
        Start();
        for (int i = 0; i < 20 && !LibraryShown(); ++i) Frames(1, kFrame);
        ASSERT_TRUE(LibraryShown());
    }
    // Can be asked at any moment of start-up: a missing window manager, a missing menu or a menu
    // of another type all count as not shown. A MainMenu that exists but is not yet initialized
    // does not count either.
    static bool LibraryShown() {
        WindowManager* windows = WindowManager::Instance();
        auto* menu = windows ? dynamic_cast<MainMenu*>(windows->GetMainMenu()) : nullptr;
        return menu && menu->Initialized();
    }
    std::size_t AdsCalls(const std::string& method) const { return ads->CallCount(method); }
    // True if at least one record matches both kind and name exactly. The record's value and the
    // number of matches are not looked at.
    bool HasAnalytics(const std::string& kind, const std::string& name) const {
        for (const auto& r : engine::host::Analytics::Records()) {
            if (r.kind == kind && r.name == name) return true;
        }
        return false;
    }

    std::shared_ptr<engine::host::RecordingClass> ads;
    // What the replaced fetcher returns. An empty optional stands for a read that gave no answer.
    std::optional<std::string> switchText = std::string("1");
    // Counts the fetcher's runs, which shows whether an answer was read anew or kept.
    int switchReads = 0;
};

// Walks the start-up one frame at a time. After each frame the test checks what must exist and
// also what must not exist yet, so a step that runs too early fails as surely as one that runs
// late.
TEST_F(MainManagerTest, StartupRunsOneStepPerFrameThenOpensTheLibrary) {
    Start();
    MainManager* root = MainManager::Instance();
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(AppPathsConfig::SavesPath().empty()) << "step 1 runs inside creation";
    EXPECT_FALSE(AppData::Inited());
    Frames(1, kFrame);
    EXPECT_TRUE(AppData::Inited()) << "step 2 on the next frame";
    EXPECT_EQ(root->GetSavedWorksList(), nullptr);
    EXPECT_FALSE(HasAnalytics("event", "TesselkaGame"));
    Frames(1, kFrame);
    EXPECT_NE(root->GetSavedWorksList(), nullptr) << "step 3 on the frame after";
    EXPECT_TRUE(HasAnalytics("event", "TesselkaGame"));
    EXPECT_TRUE(HasAnalytics("page_begin", "TesselkaGame"));
    EXPECT_FALSE(LibraryShown()) << "the library opens one frame later at the earliest";
    for (int i = 0; i < 10 && !LibraryShown(); ++i) Frames(1, kFrame);
    EXPECT_TRUE(LibraryShown());
    EXPECT_EQ(Rt().Scenes().ActiveSceneName(), "LibraryScene");
    // Compares the pointer taken before the library scene was loaded: a root made anew by the load
    // would have another address.
    EXPECT_EQ(MainManager::Instance(), root) << "the root object survives the scene load";
}

TEST_F(MainManagerTest, FirstFrameWorkRunsOncePerProcess) {
    StartAndReachLibrary();
    EXPECT_EQ(AdsCalls("ShowSplashActivity"), 1u);
    EXPECT_EQ(switchReads, 1);
    EXPECT_TRUE(HasAnalytics("start", "de*****************ey"));
    // The flag is static, so it belongs to the process and not to one root object. It reads false
    // once the first-frame work is done.
    EXPECT_FALSE(MainManager::started);
    // A second root object (a later start of the first scene) does not repeat it.
    engine::GameObject::Create("again")->AddComponent<MainManager>();
    Frames(2, kFrame);
    EXPECT_EQ(AdsCalls("ShowSplashActivity"), 1u);
}

// The two absences lie on either side of the limit: 12:00:00 plus 10.0 seconds refreshes nothing,
// 13:00:00 plus 10.5 seconds refreshes once. Exactly ten seconds is therefore still a short
// absence.
TEST_F(MainManagerTest, ResumeRefreshesOnlyAfterMoreThanTenSecondsAway) {
    StartAndReachLibrary();
    MainManager* root = MainManager::Instance();
    // Stored times keep whole seconds: pause on a whole second.
    Rt().GetClock().SetUtcNow(*engine::DateTime::FromParts(2026, 6, 1, 12, 0, 0, engine::DateTimeKind::Utc));
    Rt().SetPaused(true);
    EXPECT_NE(AppData::EndSessionTime(), engine::DateTime::MinValue());
    Rt().GetClock().Advance(10.0);
    Rt().SetPaused(false);
    EXPECT_EQ(root->CatalogRefreshes(), 0);
    Rt().GetClock().SetUtcNow(*engine::DateTime::FromParts(2026, 6, 1, 13, 0, 0, engine::DateTimeKind::Utc));
    Rt().SetPaused(true);
    Rt().GetClock().Advance(10.5);
    Rt().SetPaused(false);
    EXPECT_EQ(root->CatalogRefreshes(), 1);
    // A first resume with no stored end time counts as a long absence.
    StoredSettingsWrapper::Delete("end_session_time");
    // Called directly, without a pause before it, because a pause would store a new end time and
    // undo the deletion above.
    root->OnApplicationPause(false);
    EXPECT_EQ(root->CatalogRefreshes(), 2);
}

TEST_F(MainManagerTest, PauseStoresPlayTimeAndTheSavedWorksIndex) {
    StartAndReachLibrary();
    // 120 frames of 0.5 seconds make 60. The check below is "at least" because the frames that led
    // to the library may count too.
    Frames(120, 0.5f);  // a minute of play
    Rt().SetPaused(true);
    EXPECT_GE(AppData::SecondsInGame(), 60);
    EXPECT_TRUE(std::filesystem::exists(AppPathsConfig::SavesPath() + "swl.swl"));
    Rt().SetPaused(false);
}

TEST_F(MainManagerTest, PauseSwitchesUiInputOffAndResumeSwitchesItBackOn) {
    StartAndReachLibrary();
    // Fetched once and kept, so both checks look at the same event system.
    auto* input = engine::ui::EventSystem::Current();
    ASSERT_NE(input, nullptr);
    Rt().SetPaused(true);
    EXPECT_FALSE(input->Enabled());
    Rt().SetPaused(false);
    EXPECT_TRUE(input->Enabled());
}

// Only Start is called and no frame runs, so the pause arrives before start-up steps 2 and 3. The
// test makes its own event system, as it does not go as far as the library.
TEST_F(MainManagerTest, PauseBeforeTheStoreExistsIsLoggedAndInputComesBackAtResume) {
    Start();
    auto* input = engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    // With input already off, finding it on at the end can only be the work of the resume.
    input->SetEnabled(false);  // as a pause that did get to switch it off would leave it
    testsupport::LogCapture log;
    Rt().SetPaused(true);  // step 3 has not made the saved-works store yet
    EXPECT_TRUE(log.Contains("MainManager pause"));
    Rt().SetPaused(false);
    EXPECT_TRUE(input->Enabled());
}

TEST_F(MainManagerTest, WeekFlagIsSetOnlyWithinTheFirstWeek) {
    StartAndReachLibrary();
    // Cleared first, so that a true below was set by this test's frame.
    AppData::SetWeekSecondsTracked(false);
    Rt().GetClock().Advance(3 * 24 * 3600.0);
    // One very long frame. Even if its 9768 seconds, under three hours, were added to the three
    // days, the time would stay well inside the week.
    Frames(1, 9768.0f);
    EXPECT_TRUE(AppData::WeekSecondsTracked());
}

TEST_F(MainManagerTest, WeekFlagStaysUnsetOnTheEighthDay) {
    StartAndReachLibrary();
    Rt().GetClock().Advance(8 * 24 * 3600.0);
    // The same long frame as in the test above, so the day, now past seven, is what makes the
    // difference.
    Frames(1, 9768.0f);
    EXPECT_FALSE(AppData::WeekSecondsTracked());
}

TEST_F(MainManagerTest, StartWorkbookWithAPictureSetsThePageWithAWorkLeavesIt) {
    StartAndReachLibrary();
    // Starts from a page other than the one passed below, so the change to MyWorks can be seen.
    MainMenu::LastPage = MainMenuPage::Library;
    // The workbook fetches the picture: the generated catalog's cat, from the built-in folder.
    auto picture = std::make_shared<ImageInfo>("cat");
    picture->Url = "pictures/animals/cat.png";
    MainManager::Instance()->StartWorkbook(picture, ImageOpenType::New, MainMenuPage::MyWorks);
    EXPECT_EQ(MainMenu::LastPage, MainMenuPage::MyWorks);
    EXPECT_EQ(MainMenu::ImageId, std::optional<std::string>("cat"));
    EXPECT_FALSE(MainMenu::WorkId);
    for (int i = 0; i < 10 && !NewWorkbookManager::Instance(); ++i) Frames(1, kFrame);
    Frames(2, kFrame);
    ASSERT_NE(NewWorkbookManager::Instance(), nullptr);
    EXPECT_EQ(Rt().Scenes().ActiveSceneName(), "2DScene");
    EXPECT_EQ(NewWorkbookManager::Instance()->Picture()->Id, std::optional<std::string>("cat"));
    EXPECT_EQ(engine::Time::targetFrameRate(), 30);
    // The fetch needs real time, which simulated frames do not give it. Each round therefore also
    // sleeps a millisecond, for at most 60 rounds.
    for (int i = 0; i < 60 && !NewWorkbookManager::Instance()->BoardReady(); ++i) {
        Frames(1, kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(NewWorkbookManager::Instance()->BoardReady()) << "the picture was fetched and is on the board";
    EXPECT_EQ(Rt().Scenes().ActiveSceneName(), "2DScene") << "the workbook stays open";

    auto work = std::make_shared<SavedWorkData>();
    work->Init(picture, {}, false);
    // Photos differs from the MyWorks set by the first call. If it is still there afterwards, the
    // overload that takes a work left the page alone.
    MainMenu::LastPage = MainMenuPage::Photos;
    MainManager::Instance()->StartWorkbook(work, ImageOpenType::Continued);
    EXPECT_EQ(MainMenu::LastPage, MainMenuPage::Photos);
    // A fixed number of frames, because a loop waiting for Instance() could stop at once on the
    // manager of the workbook that is already open.
    for (int i = 0; i < 10; ++i) Frames(1, kFrame);
    ASSERT_NE(NewWorkbookManager::Instance(), nullptr);
    EXPECT_EQ(NewWorkbookManager::Instance()->SavedWork(), work);
    // The frame rate is process-wide and the workbook set it to 30, so it is put back for later
    // tests.
    engine::Time::SetTargetFrameRate(-1);
}

TEST_F(MainManagerTest, ASavedWorkWithoutItsPictureIsRefusedThroughTheFailureHandler) {
    StartAndReachLibrary();
    auto pictureless = std::make_shared<SavedWorkData>();
    pictureless->Init(nullptr, {}, false);
    // Two forms of the same refusal: a work whose picture is null, and no work at all. Both are
    // spelled as ISavedWorkData pointers, since the elements of a braced list must share one type.
    for (const std::shared_ptr<ISavedWorkData>& work : {std::shared_ptr<ISavedWorkData>(pictureless),
                                                         std::shared_ptr<ISavedWorkData>()}) {
        // A new capture and counter for each case, so the second has to log its own message and
        // call the handler exactly once itself.
        testsupport::LogCapture log;
        int failures = 0;
        MainManager::Instance()->StartWorkbook(work, ImageOpenType::Continued, [&] { ++failures; });
        Frames(10, kFrame);
        EXPECT_EQ(failures, 1);
        EXPECT_TRUE(log.Contains("a saved work without its picture cannot be opened"));
        EXPECT_EQ(Rt().Scenes().ActiveSceneName(), "LibraryScene");
    }
}

TEST_F(MainManagerTest, ThreeDimensionalPictureNavigatesWithTheModel) {
    StartAndReachLibrary();
    auto picture = std::make_shared<ImageInfo>("vox_house");
    picture->Url = "models/house.png";
    picture->Is3D = true;
    auto work2D = std::make_shared<SavedWorkData>();
    work2D->Init(picture, {}, false);
    bool failed = false;
    MainManager::Instance()->StartWorkbook(work2D, ImageOpenType::Continued, [&] { failed = true; });
    GameScene* scene = nullptr;
    // The assignment inside the condition is intended: the loop ends on the first frame that finds
    // a GameScene.
    for (int i = 0; i < 20 && !(scene = engine::FindObjectOfType<GameScene>()); ++i) Frames(1, kFrame);
    // The controller gets its arguments on its first frame, not when the scene loads, so Args() is
    // checked only after these two.
    Frames(2, kFrame);
    ASSERT_FALSE(failed);
    scene = engine::FindObjectOfType<GameScene>();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(scene->Args());
    EXPECT_TRUE(scene->Args()->Model);
    EXPECT_FALSE(scene->Args()->SavedWorkData) << "a 2D work is not handed to the 3D scene";
}

// A true IsFirstDate means the ads are off. Only the exact text "0" gives that: "0" with a line
// break, "1" and a failed read all leave them on. For the last identifier the switch is not read
// at all, so its "0" has no effect.
TEST_F(MainManagerTest, AdsSwitchCases) {
    struct Case {
        const char* identifier;
        std::optional<std::string> text;
        bool adsOff;
        int reads;
    };
    const Case cases[] = {
        {"com.tesselka.Tesselka3D", std::string("0"), true, 1},
        {"com.tesselka.Tesselka3D", std::string("0\n"), false, 1},
        {"com.tesselka.Tesselka3D", std::string("1"), false, 1},
        {"com.tesselka.Tesselka3D", std::nullopt, false, 1},
        {"com.xiaomi.Tesselka", std::string("0"), false, 0},
    };
    for (const Case& c : cases) {
        // Drops the answer kept from the previous case, which would otherwise be returned again
        // without a read.
        RemoteAdsSwitch::ResetForTesting();
        engine::storage::Paths::SetApplicationIdentifier(c.identifier);
        switchText = c.text;
        switchReads = 0;
        EXPECT_EQ(MainManager::IsFirstDate(), c.adsOff) << c.identifier;
        EXPECT_EQ(MainManager::IsFirstDate(), c.adsOff) << "read once per process";
        EXPECT_EQ(switchReads, c.reads) << c.identifier;
    }
}

TEST_F(MainManagerTest, InterstitialsAreSpacedThirtySeconds) {
    StartAndReachLibrary();
    AdsManager::ShowIntl("LibraryScene", false);
    Frames(5, 1.0f);
    AdsManager::ShowIntl("LibraryScene", false);
    EXPECT_EQ(AdsCalls("ShowInt"), 1u);
    // Now 31 seconds after the first ad but only 26 after the refused request. The second showing
    // proves that the wait is counted from the last ad shown, and that a refusal does not restart
    // it.
    Frames(26, 1.0f);
    AdsManager::ShowIntl("LibraryScene", false);
    EXPECT_EQ(AdsCalls("ShowInt"), 2u);
    const auto events = std::count_if(engine::host::Analytics::Records().begin(), engine::host::Analytics::Records().end(),
                                      [](const auto& r) { return r.name == "ShowIntlAds"; });
    // Three requests, two ads: the event is recorded for the refused request as well.
    EXPECT_EQ(events, 3);
}

TEST_F(MainManagerTest, WithAdsOffNothingReachesThePluginAndVideosFailThroughTheFailurePath) {
    // Has to be set before start-up, because the answer is read once and then kept.
    switchText = std::string("0");
    StartAndReachLibrary();
    // Checked before the next line, which does call the plug-in.
    EXPECT_EQ(ads->Calls().size(), 0u);
    EXPECT_TRUE(AdsManager::IsRewardVideoLoaded()) << "still asks the plug-in";
    std::vector<ShowRewardVideoEventsName> failures;
    AdsManager::AddRewardVideoFailureListener([&](ShowRewardVideoEventsName p) { failures.push_back(p); });
    AdsManager::WatchVideo(ShowRewardVideoEventsName::WatchVideoTool);
    // No frame runs between the request and this check, so the listener is called inside
    // WatchVideo.
    EXPECT_EQ(failures, std::vector{ShowRewardVideoEventsName::WatchVideoTool});
    EXPECT_EQ(AdsCalls("ShowRewardVideo"), 0u);

    auto* hueGarden = engine::GameObject::Create("GlobalControl")->AddComponent<huegarden::GlobalControl>();
    (void)hueGarden;
    AdsManager::WatchVideo(ShowRewardVideoEventsName::AddDiamonds);
    EXPECT_TRUE(HasAnalytics("event", "video"));
}

TEST_F(MainManagerTest, HostMessagesReachTheRootObjectByName) {
    StartAndReachLibrary();
    // The message is an ordinary log entry, so the capture is opened for that type.
    testsupport::LogCapture log(engine::LogType::Log);
    EXPECT_TRUE(Rt().SendMessageTo("MainManager", "OnLowMemoryMessage", "trim"));
    EXPECT_TRUE(log.Contains("OnLowMemoryMessageReceived: trim"));
    EXPECT_TRUE(Rt().SendMessageTo("MainManager", "OnOpenWithUrl", "https://example.invalid"));
    // The result tells whether the object accepts a message of that name. A method of the ads
    // plug-in is not one the root takes.
    EXPECT_FALSE(Rt().SendMessageTo("MainManager", "ShowSplashActivity", ""));
}

TEST_F(MainManagerTest, NavigationHandsTheArgumentsToTheNextControllerOnItsFirstFrame) {
    StartAndReachLibrary();
    Frames(1, kFrame);
    EXPECT_EQ(NavigationService::CurrentSceneType(), SceneType::Menu);
    auto picture = std::make_shared<ImageInfo>("cat");
    auto args = std::make_shared<WorkbookNavigationArgs>(picture, MainMenuPage::Photos);
    NavigationService::Navigate(args, true);
    for (int i = 0; i < 10 && NavigationService::CurrentSceneType() != SceneType::Workbook; ++i) Frames(1, kFrame);
    EXPECT_EQ(NavigationService::CurrentSceneType(), SceneType::Workbook);
    // Compares pointers: the service holds the very object passed to Navigate, not a copy.
    EXPECT_EQ(NavigationService::PendingArgs(), args);
    EXPECT_EQ(MainMenu::LastPage, MainMenuPage::Photos);
}

}  // namespace

namespace {

// The real read over HTTP: a stalled ads-switch host must not hold the
// start-up longer than the switch's time limit.
class AdsSwitchOverHttp : public testsupport::RuntimeTest {
protected:
    AdsSwitchOverHttp() : server(Folder() / "www") {
        std::filesystem::create_directories(Folder() / "www" / "ADSText" / "Tesselka3D" / "huawei");
        // Written without a line break at the end, since "0" followed by one would leave the ads
        // on.
        engine::storage::WriteFileAtomic(Folder() / "www" / "ADSText" / "Tesselka3D" / "huawei" / "ads2.txt",
                                         std::string_view("0"));
        EXPECT_TRUE(server.Start());
        engine::storage::Paths::SetApplicationIdentifier("com.tesselka.Tesselka3D");
        tesselka::AppConfig::SetAdsSwitchFolder(server.BaseUrl() + "ADSText/Tesselka3D/");
        // Without a fetcher of its own the switch makes its real HTTP read, here against the local
        // server.
        tesselka::RemoteAdsSwitch::SetFetcher(nullptr);
        tesselka::RemoteAdsSwitch::ResetForTesting();
    }
    // The environment variable is removed here and not in the test that sets it, so it is also
    // cleared when an assertion ends that test early.
    ~AdsSwitchOverHttp() override {
        server.Stop();
        tesselka::AppConfig::Reset();
        tesselka::RemoteAdsSwitch::ResetForTesting();
        unsetenv("TESSELKA_ADS_SWITCH_TIMEOUT");
    }
    tesselka::server::ContentServer server;
};

TEST_F(AdsSwitchOverHttp, ZeroTurnsTheAdsOff) { EXPECT_TRUE(tesselka::RemoteAdsSwitch::IsFirstDate()); }

TEST_F(AdsSwitchOverHttp, AStalledReadRunsOutAndLeavesTheAdsOn) {
    setenv("TESSELKA_ADS_SWITCH_TIMEOUT", "0.5", 1);
    // The server would hold the answer for 30 seconds and the limit is 0.5. Finishing below 5
    // shows that the limit ended the wait, with room for a slow machine.
    server.SetStallSeconds(30);
    server.SetFault("*", tesselka::server::Fault::Stall);
    testsupport::LogCapture log;
    // Real time is measured, because the read blocks its caller and the simulated clock does not
    // move meanwhile.
    const auto before = std::chrono::steady_clock::now();
    EXPECT_FALSE(tesselka::RemoteAdsSwitch::IsFirstDate());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
    EXPECT_LT(seconds, 5.0);
    EXPECT_TRUE(log.Contains("ads stay on"));
    EXPECT_FALSE(tesselka::RemoteAdsSwitch::IsFirstDate()) << "not read again in this process";
}

// A reply with an error status counts like no reply: the ads go off only on a "0" that was
// actually read.
TEST_F(AdsSwitchOverHttp, AServerErrorLeavesTheAdsOn) {
    server.SetFault("*", tesselka::server::Fault::ServerError);
    EXPECT_FALSE(tesselka::RemoteAdsSwitch::IsFirstDate());
}

}  // namespace
