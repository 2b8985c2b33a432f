/*
 * Checks the wrappers through which the app reaches its device by looking at which host calls they
 * make and what they do with the answers. The fixture registers a recording class under the device
 * class name and a recording object as the current activity; a test scripts answers with
 * SetResult, calls a wrapper, then reads the calls back with CallCount and ArgsOf. The registry,
 * the remembered tablet answer and the screen values are shared by the whole process, so the
 * fixture puts them back after a test. Deep link parsing needs no host and is tested without the
 * fixture.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/host/DeviceInfo.h"
#include "engine/host/HostRegistry.h"
#include "engine/host/RecordingClass.h"
#include "engine/host/RecordingObject.h"
#include "engine/runtime/Screen.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Settings.h"
#include "src/core/device/DeepLinkWrapper.h"
#include "src/core/device/DeviceClass.h"
#include "src/core/device/LocalNotificationWrapper.h"
#include "src/core/device/MySystemInfo.h"
#include "src/core/device/RateUsTool.h"
#include "src/core/device/RateUsWindow.h"
#include "src/core/device/SystemToolsWrapper.h"
#include "src/core/device/VibroWrapper.h"
#include "src/core/settings/AppData.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::host::Args;
using engine::host::HostRegistry;
using engine::host::RecordingClass;
using engine::host::RecordingObject;
using engine::host::Value;
using namespace tesselka;

// A recording stand-in for the device class and the host activity.
class DeviceTest : public testsupport::RuntimeTest {
protected:
    DeviceTest() {
        HostRegistry::Reset();
        device = std::make_shared<RecordingClass>(device::kClassName);
        // An empty Value makes the method answer without returning anything. That differs from a
        // method that is absent, whose call fails.
        device->SetResult(device::kVibrate, Value());
        device->SetResult(device::kOpenUrl, Value());
        device->SetResult(device::kGetUniqueIdentifier, Value("device-42"));
        device->SetResult(device::kHasPermission, Value(true));
        device->SetResult(device::kRequestPermission, Value());
        HostRegistry::RegisterClass(device);
        activity = std::make_shared<RecordingObject>("TestActivity");
        HostRegistry::SetCurrentActivity(activity);
        // The tablet answer outlives a test, so one taken from an earlier screen size would
        // otherwise be seen here.
        MySystemInfo::ResetForTesting();
    }
    ~DeviceTest() override {
        HostRegistry::Reset();
        MySystemInfo::ResetForTesting();
        engine::Screen::SetSize(540, 960);
        engine::Screen::SetDpi(0);
    }

    std::shared_ptr<RecordingClass> device;
    std::shared_ptr<RecordingObject> activity;
};

TEST_F(DeviceTest, VibrationFollowsTheTwoSettings) {
    struct Case {
        bool right, wrong;
        std::size_t any, onRight, onWrong;  // vibrations of PlayVibro, PlayVibroRight, PlayVibroWrong
    };
    // PlayVibro vibrates when at least one setting is on; the other two follow their own setting.
    // With right on and wrong off the counts are 1, 1, 0.
    const Case cases[] = {
        {false, false, 0, 0, 0},
        {true, false, 1, 1, 0},
        {false, true, 1, 0, 1},
        {true, true, 1, 1, 1},
    };
    for (const Case& c : cases) {
        AppData::SetVibroRightEnabled(c.right);
        AppData::SetVibroWrongEnabled(c.wrong);
        SCOPED_TRACE(testing::Message() << "right " << c.right << " wrong " << c.wrong);
        // The recorder accumulates calls, so it is emptied before each wrapper call to make the
        // count belong to that call alone.
        device->ClearCalls();
        VibroWrapper::PlayVibro();
        EXPECT_EQ(device->CallCount(device::kVibrate), c.any);
        device->ClearCalls();
        VibroWrapper::PlayVibroRight();
        EXPECT_EQ(device->CallCount(device::kVibrate), c.onRight);
        device->ClearCalls();
        VibroWrapper::PlayVibroWrong();
        EXPECT_EQ(device->CallCount(device::kVibrate), c.onWrong);
    }
    // Only the PlayVibroWrong call of the last row is left since the last ClearCalls, hence a
    // single entry, and it carries no arguments.
    EXPECT_EQ(device->ArgsOf(device::kVibrate), (std::vector<Args>{Args{}}));
    EXPECT_TRUE(VibroWrapper::IsVibroAvailable());
}

TEST_F(DeviceTest, MinimizeCallsDoExitAndReportsAFailedCall) {
    // DoExit is scripted on the activity, not on the device class: Minimize goes through the
    // current activity.
    activity->SetResult("DoExit", Value());
    EXPECT_TRUE(SystemToolsWrapper::Minimize());
    EXPECT_EQ(activity->ArgsOf("DoExit"), (std::vector<Args>{Args{}}));

    testsupport::LogCapture log(engine::LogType::Error);
    // With the method gone the host call fails, which has to come out as false and a logged error
    // that names the method.
    activity->RemoveMethod("DoExit");
    EXPECT_FALSE(SystemToolsWrapper::Minimize());
    EXPECT_TRUE(log.Contains("DoExit"));
}

TEST_F(DeviceTest, UniqueIdentifierComesFromThePlatform) {
    // The fixture scripts this value for kGetUniqueIdentifier alone, so all three getters end at
    // the same host answer.
    EXPECT_EQ(SystemToolsWrapper::GetUid(), "device-42");
    EXPECT_EQ(SystemToolsWrapper::GetInstanceId(), "device-42");
    EXPECT_EQ(SystemToolsWrapper::GetAndroidId(), "device-42");

    testsupport::LogCapture log(engine::LogType::Error);
    // Without the class there is nobody to ask; the identifier is then an empty string and an
    // error is logged.
    HostRegistry::UnregisterClass(device::kClassName);
    EXPECT_EQ(SystemToolsWrapper::GetUid(), "");
    EXPECT_FALSE(log.Messages().empty());
}

TEST_F(DeviceTest, WritePermissionIsAskedForByName) {
    EXPECT_TRUE(SystemToolsWrapper::CheckWritePermission());
    device->SetResult(device::kHasPermission, Value(false));
    EXPECT_FALSE(SystemToolsWrapper::CheckWritePermission());
    SystemToolsWrapper::RequestWritePermission();
    const Args permission{Value(device::kWriteExternalStorage)};
    // Two checks leave two equal entries: the permission is asked of the host again each time,
    // which is also why the changed answer above is noticed.
    EXPECT_EQ(device->ArgsOf(device::kHasPermission), (std::vector<Args>{permission, permission}));
    EXPECT_EQ(device->ArgsOf(device::kRequestPermission), (std::vector<Args>{permission}));
}

TEST_F(DeviceTest, LocaleIsSimplifiedChineseOrEnglish) {
    // Simplified Chinese is recognised with a region, as a bare language and in its script form.
    // zh_TW falls to English like the other languages, so testing for a "zh" prefix would not be
    // enough.
    const std::pair<const char*, const char*> cases[] = {
        {"zh_CN", "zh-Hans"}, {"zh", "zh-Hans"},  {"zh-Hans", "zh-Hans"}, {"zh_TW", "en-US"},
        {"ja_JP", "en-US"},   {"en_GB", "en-US"}, {"de_DE", "en-US"},
    };
    for (const auto& [locale, expected] : cases) {
        engine::storage::Settings::SetString(engine::host::DeviceInfo::kLanguageKey, locale);
        EXPECT_EQ(SystemToolsWrapper::GetLocale(), expected) << locale;
    }
}

TEST_F(DeviceTest, InstallDateIsNow) {
    // The time is set by hand because the next line compares two separate readings of it for
    // equality.
    Rt().GetClock().SetUtcNow(engine::DateTime::FromUnixSeconds(1'700'000'000));
    EXPECT_EQ(SystemToolsWrapper::GetInstallDate(), engine::Time::Now());
}

TEST_F(DeviceTest, TabletTestByScreenDiagonal) {
    // The diagonal in pixels divided by the density: sqrt(1080² + 1920²) is about 2202.9, and
    // 2202.9 / 480 gives 4.589. The next line is 2560 / 264 = 9.697.
    EXPECT_NEAR(MySystemInfo::DiagonalInches(1080, 1920, 480), 4.589f, 0.001f);
    EXPECT_NEAR(MySystemInfo::DiagonalInches(1536, 2048, 264), 9.697f, 0.001f);
    EXPECT_EQ(MySystemInfo::DiagonalInches(1080, 1920, 0), std::numeric_limits<float>::infinity());
    // A plain 0 / 0 would be NaN, which compares false with everything; a screen without size has
    // to give zero instead.
    EXPECT_EQ(MySystemInfo::DiagonalInches(0, 0, 0), 0.0f);

    engine::Screen::SetSize(1080, 1920);
    engine::Screen::SetDpi(480);
    EXPECT_FALSE(MySystemInfo::IsTablet());
    // Fixed at the first question.
    engine::Screen::SetSize(1536, 2048);
    engine::Screen::SetDpi(264);
    EXPECT_FALSE(MySystemInfo::IsTablet());
    // Only after the reset is the 9.697 inch screen measured. Together with the first answer this
    // places the limit between 4.589 and 9.697 inches.
    MySystemInfo::ResetForTesting();
    EXPECT_TRUE(MySystemInfo::IsTablet());

    // A device that reports no density counts as a tablet.
    MySystemInfo::ResetForTesting();
    // The size is still 1536 x 2048, so a density of zero makes the diagonal infinite, which is
    // above any limit.
    engine::Screen::SetDpi(0);
    EXPECT_TRUE(MySystemInfo::IsTablet());
}

TEST_F(DeviceTest, RatePanelOpensTheStorePageAndCallsItsHandlerOnce) {
    engine::storage::Paths::SetApplicationIdentifier("com.example.colors");
    engine::GameObject* panel = engine::GameObject::Create("RatePanel", nullptr, false);
    auto* window = panel->AddComponent<RateUsWindow>();
    EXPECT_FALSE(RateUsWindow::NeedShow(RateUsReason::SaveInGallery));
    EXPECT_FALSE(RateUsWindow::NeedShow(RateUsReason::ReturnToMenu));

    int closed = 0;
    window->Init([&] { ++closed; });
    EXPECT_TRUE(panel->ActiveSelf());
    // Init records the showing as well as activating the panel, so each Init adds one entry.
    EXPECT_EQ(AppData::LastRateUsShows().size(), 1u);

    // The yes button opens the store page and marks the app as rated but leaves the panel up;
    // hiding it is the work of Close.
    window->YesButtonClick();
    EXPECT_EQ(device->ArgsOf(device::kOpenUrl),
              (std::vector<Args>{Args{Value("market://details?id=com.example.colors")}}));
    EXPECT_TRUE(AppData::AppRated());
    EXPECT_TRUE(panel->ActiveSelf());

    window->Close();
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(closed, 1);
    // The panel is activated directly, without Init, so no handler is waiting. Close still hides
    // it, and the count stays at 1.
    panel->SetActive(true);
    window->Close();
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(closed, 1);
}

TEST_F(DeviceTest, RatePanelHandlerThatShowsThePanelAgainKeepsItsNewHandler) {
    engine::GameObject* panel = engine::GameObject::Create("RatePanel", nullptr, false);
    auto* window = panel->AddComponent<RateUsWindow>();
    std::vector<std::string> calls;
    // Starts as true so that the check below also fails if the handler never runs.
    bool panelShownInFirst = true;
    window->Init([&] {
        panelShownInFirst = panel->ActiveSelf();
        calls.push_back("first");
        // Init is called from inside the handler that Close is running. Close therefore has to let
        // go of the old handler before calling it; clearing it afterwards would wipe out the one
        // stored here.
        window->Init([&] { calls.push_back("second"); });
    });

    window->Close();
    EXPECT_FALSE(panelShownInFirst) << "the panel is hidden before the handler runs";
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(panel->ActiveSelf()) << "the handler showed the panel again";
    EXPECT_EQ(AppData::LastRateUsShows().size(), 2u);

    window->Close();
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    window->Close();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"})) << "each handler runs once";
}

TEST_F(DeviceTest, NotificationKeeperForgetsStoredIdentifiersAndSurvivesSceneLoads) {
    AppData::SetLocalNotifications({3, 5, 8});
    LocalNotificationWrapper* keeper = LocalNotificationWrapper::Instance();
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->gameObject().Name(), "LocalNotificationWrapper");
    EXPECT_EQ(LocalNotificationWrapper::Instance(), keeper);
    // Init forgets both the stored identifiers and the keeper's own list.
    keeper->Init();
    EXPECT_TRUE(AppData::LocalNotifications().empty());
    EXPECT_TRUE(keeper->CurrentNotifications().empty());

    Rt().Scenes().Register("Next", [] {});
    ASSERT_TRUE(Rt().Scenes().LoadSceneNow("Next"));
    Frames(1);
    EXPECT_EQ(LocalNotificationWrapper::Instance(), keeper);

    AppData::SetLocalNotifications({9});
    // Pausing marks the notifications as created and leaves the stored 9 alone; resuming clears
    // the mark and forgets the stored identifiers again.
    Rt().SetPaused(true);
    EXPECT_TRUE(keeper->NotificationsCreated());
    EXPECT_EQ(AppData::LocalNotifications(), (std::vector<std::int32_t>{9}));
    Rt().SetPaused(false);
    EXPECT_FALSE(keeper->NotificationsCreated());
    EXPECT_TRUE(AppData::LocalNotifications().empty());
}

TEST(DeepLink, ParsesLinksWhoseHostIsMain) {
    using Map = std::map<std::string, std::string>;
    struct Case {
        const char* link;
        // No value means the link is not accepted. An accepted link gives at least the "host"
        // entry, even without a query.
        std::optional<Map> expected;
    };
    // The host is matched whole and without regard to case, and is stored in lower case. The
    // fragment is cut off before the query is looked for, so "#x?a=1" yields no parameters. Empty
    // pieces between ampersands are skipped, a name without "=" gets an empty value, and only the
    // first "=" splits, so "k=v=w" gives "v=w". The first value of a repeated name wins, which
    // also keeps "host=other" from replacing the real host. A link without a scheme is refused.
    const Case cases[] = {
        {"tesselka://main?a=1&b=2", Map{{"host", "main"}, {"a", "1"}, {"b", "2"}}},
        {"tesselka://MAIN/path?x=y#frag", Map{{"host", "main"}, {"x", "y"}}},
        {"tesselka://main", Map{{"host", "main"}}},
        {"tesselka://main?flag&&k=v=w", Map{{"host", "main"}, {"flag", ""}, {"k", "v=w"}}},
        {"tesselka://main?a=1&a=2&host=other", Map{{"host", "main"}, {"a", "1"}}},
        {"tesselka://main#x?a=1", Map{{"host", "main"}}},
        {"tesselka://other?a=1", std::nullopt},
        {"tesselka://mainly", std::nullopt},
        {"main?a=1", std::nullopt},
        {"/main?a=1", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(DeepLinkWrapper::Parse(c.link), c.expected) << c.link;
}

}  // namespace
