// The ads bridge against the hosts it meets: the desktop with its ads
// stand-in, a host with the ads platform and a recording plug-in, and a host
// without the ads platform. The order of its tests (ads off, platform,
// plug-in) and the failure path of a rewarded video that is not shown.

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/host/Analytics.h"
#include "engine/host/CallRecorder.h"
#include "engine/host/DesktopAds.h"
#include "engine/host/HostRegistry.h"
#include "engine/host/RecordingClass.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Settings.h"
#include "src/core/root/AdsManager.h"
#include "src/core/root/MainManager.h"
#include "src/core/root/RemoteAdsSwitch.h"
#include "tests/support/TestRuntime.h"

namespace tesselka {
// Failures name the purpose.
inline void PrintTo(ShowRewardVideoEventsName purpose, std::ostream* out) { *out << ToString(purpose); }
}  // namespace tesselka

namespace {

using engine::host::HostRegistry;
using engine::host::RecordedCall;
using engine::host::RecordingClass;
using engine::host::Value;
using namespace tesselka;

// PlatformWithPlugin and NoPlatform get the same recording plug-in and differ only in whether the
// ads platform is set, so a different outcome between those two comes from the platform test
// alone.
enum class Host {
    DesktopWithStandIn,     // what the application installs on the desktop
    PlatformWithPlugin,     // a phone: the ads platform and a (recording) plug-in
    PlatformWithoutPlugin,  // a phone whose build lacks the plug-in class
    NoPlatform,             // a host without the ads platform, though a class answers to the name
};

const char* Name(Host host) {
    switch (host) {
        case Host::DesktopWithStandIn: return "desktop with its ads stand-in";
        case Host::PlatformWithPlugin: return "ads platform with the plug-in";
        case Host::PlatformWithoutPlugin: return "ads platform without the plug-in";
        case Host::NoPlatform: return "no ads platform";
    }
    // Reached only by a value outside the enumerators. Having no default case lets a compiler warn
    // when a new host is added without a name.
    return "?";
}

class AdsManagerTest : public testsupport::RuntimeTest {
protected:
    AdsManagerTest() {
        MainManager::ResetProcessStateForTesting();
        AdsManager::ResetForTesting();
        HostRegistry::Reset();
        // Events are kept in memory, where AnalyticsEvents counts them, and are not written to a
        // file during these tests. The destructor turns the file on again.
        engine::host::Analytics::SetFileEnabled(false);
        engine::host::Analytics::ClearForTesting();
        engine::storage::Paths::SetApplicationIdentifier("com.tesselka.Tesselka3D");
        // The fetcher reads switchText when it is called, so a test can change the member after
        // construction. Counting the reads shows when the switch is consulted and whether its
        // answer is remembered.
        RemoteAdsSwitch::SetFetcher([this](const std::string&, double) {
            ++switchReads;
            return switchText;
        });
        // A failed video is reported on two ways out: this handler receives the purpose as text,
        // the listener below receives the enumerator. Both are recorded so that tests can require
        // them to agree.
        AdsManager::SetHueGardenFailureHandler([this](const std::string& name) { hueGardenFailures.push_back(name); });
        AdsManager::AddRewardVideoFailureListener([this](ShowRewardVideoEventsName p) { failures.push_back(p); });
    }
    // The fetcher and the handlers capture this fixture while the classes holding them are static.
    // They are released here, while the members they write to still exist.
    ~AdsManagerTest() override {
        RemoteAdsSwitch::SetFetcher(nullptr);
        AdsManager::ResetForTesting();
        HostRegistry::Reset();
        MainManager::ResetProcessStateForTesting();
        engine::host::Analytics::ClearForTesting();
        engine::host::Analytics::SetFileEnabled(true);
    }

    // Builds the host from an empty registry, so a loop can go from one host to the next without
    // leftovers. At most one of desktop and plugin is set afterwards, which PluginCalls relies on.
    // The ads switch, the failure lists and the analytics records are left for the caller to
    // reset.
    void Use(Host host) {
        HostRegistry::Reset();
        desktop.reset();
        plugin.reset();
        switch (host) {
            case Host::DesktopWithStandIn:
                desktop = engine::host::DesktopAds::Install(AdsManager::PluginClassName());
                break;
            case Host::PlatformWithPlugin:
            case Host::NoPlatform:
                plugin = std::make_shared<RecordingClass>(AdsManager::PluginClassName());
                // Each method the manager may call needs a result, even an empty one, because a
                // call to a method that is absent counts as refused.
                for (const char* method : {"ShowSplashActivity", "InitRewardVideo", "InitIntAds", "AddBannerAds",
                                           "RemoveBannerAds", "ShowInt", "ShowInt_Normal", "ShowRewardVideo"}) {
                    plugin->SetResult(method, Value());
                }
                plugin->SetResult("IsRewardVideoLoaded", Value(true));
                HostRegistry::RegisterClass(plugin);
                // The registered class is the same for both hosts; only this line tells them
                // apart.
                if (host == Host::PlatformWithPlugin) HostRegistry::SetAdsPlatform(plugin);
                break;
            case Host::PlatformWithoutPlugin:
                // The platform is there; no class answers to the plug-in's name.
                HostRegistry::SetAdsPlatform(std::make_shared<RecordingClass>("com.other.AdsManager"));
                break;
        }
    }
    // Gives the calls as text with their arguments, such as ShowRewardVideo("AddDiamonds"), in the
    // order they arrived. With no plug-in at all the list is empty, just as for a plug-in that
    // heard nothing.
    std::vector<std::string> PluginCalls() const {
        std::vector<std::string> names;
        const std::vector<RecordedCall>* calls = desktop ? &desktop->Calls() : plugin ? &plugin->Calls() : nullptr;
        if (calls) {
            for (const RecordedCall& call : *calls) names.push_back(call.ToString());
        }
        return names;
    }
    static int AnalyticsEvents(std::string_view name) {
        int n = 0;
        // Records of other kinds may carry the same name, so both the kind and the name have to
        // match.
        for (const auto& r : engine::host::Analytics::Records()) n += r.kind == "event" && r.name == name ? 1 : 0;
        return n;
    }
    // The order here has to match the expected list in the test that compares the calls. Seven
    // operations lead to six plug-in calls at most, because ShowIntl stops before the plug-in.
    static void EveryOperation() {
        AdsManager::ShowSplashActivity();
        AdsManager::LoadingVideo();
        AdsManager::InitIntl();
        AdsManager::InitBanner();
        AdsManager::DestroyAd();
        AdsManager::ShowIntl("LibraryScene", false);  // no root object: the event, then the gate drops it
        AdsManager::WatchVideo(ShowRewardVideoEventsName::AddDiamonds);
    }

    std::shared_ptr<engine::host::DesktopAds> desktop;
    std::shared_ptr<RecordingClass> plugin;
    // "1" turns the ads on and "0" turns them off.
    std::optional<std::string> switchText = std::string("1");
    int switchReads = 0;
    std::vector<ShowRewardVideoEventsName> failures;
    std::vector<std::string> hueGardenFailures;
};

TEST_F(AdsManagerTest, OperationsReachThePluginOnlyWhereTheHostHasTheAdsPlatform) {
    // The plug-in's method names differ from the manager's: LoadingVideo arrives as
    // InitRewardVideo, InitBanner as AddBannerAds and DestroyAd as RemoveBannerAds.
    const std::vector<std::string> everything = {"ShowSplashActivity()", "InitRewardVideo()",  "InitIntAds()",
                                                 "AddBannerAds()",       "RemoveBannerAds()",
                                                 "ShowRewardVideo(\"AddDiamonds\")"};
    struct Case {
        Host host;
        std::vector<std::string> calls;
        bool videoFails;
    };
    const Case cases[] = {
        {Host::DesktopWithStandIn, everything, false},
        {Host::PlatformWithPlugin, everything, false},
        {Host::PlatformWithoutPlugin, {}, true},
        {Host::NoPlatform, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.host));
        Use(c.host);
        // The rows share one fixture, so what the previous host left behind is cleared before the
        // operations run.
        failures.clear();
        hueGardenFailures.clear();
        engine::host::Analytics::ClearForTesting();
        EveryOperation();
        EXPECT_EQ(PluginCalls(), c.calls);
        // The interstitial event is recorded only where the plug-in can be reached, although the
        // interstitial itself never gets that far. It is therefore 1 on the first two hosts and 0
        // on the others.
        EXPECT_EQ(AnalyticsEvents("ShowIntlAds"), c.calls.empty() ? 0 : 1);
        EXPECT_EQ(failures.size(), c.videoFails ? 1u : 0u);
        EXPECT_EQ(hueGardenFailures,
                  c.videoFails ? std::vector<std::string>{"AddDiamonds"} : std::vector<std::string>{});
    }
}

TEST_F(AdsManagerTest, AdsOffIsTestedBeforeThePlatformAndNothingIsCalled) {
    // With the ads on, the first operation reads the switch even on a host
    // without the ads platform.
    Use(Host::NoPlatform);
    AdsManager::InitBanner();
    EXPECT_EQ(switchReads, 1);
    EXPECT_TRUE(PluginCalls().empty());

    // With the ads off, even the desktop stand-in hears nothing.
    MainManager::ResetProcessStateForTesting();
    // The switch's answer is remembered for the process. The reset above drops it, and without
    // that reset the new text would never be read.
    switchText = std::string("0");
    switchReads = 0;
    Use(Host::DesktopWithStandIn);
    EveryOperation();
    // Seven operations cause one read: the first asks and the rest use the remembered answer.
    EXPECT_EQ(switchReads, 1);
    EXPECT_TRUE(PluginCalls().empty());
    // Turning the ads off does not swallow a rewarded video request; whoever waits for the reward
    // is still told that it failed.
    EXPECT_EQ(failures, std::vector{ShowRewardVideoEventsName::AddDiamonds});
}

TEST_F(AdsManagerTest, RewardVideoLoadedQueryAsksAnyPluginThatIsThere) {
    // Neither the ads switch nor the platform stands in the way of the query.
    struct Case {
        Host host;
        const char* adsSwitch;
        bool loaded;
    };
    const Case cases[] = {
        {Host::DesktopWithStandIn, "0", true},
        {Host::NoPlatform, "1", true},
        {Host::NoPlatform, "0", true},
        {Host::PlatformWithoutPlugin, "1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Name(c.host)) + ", switch " + c.adsSwitch);
        // Makes each row start without a remembered switch answer, so the row's own text is the
        // one in force.
        MainManager::ResetProcessStateForTesting();
        switchText = std::string(c.adsSwitch);
        Use(c.host);
        EXPECT_EQ(AdsManager::IsRewardVideoLoaded(), c.loaded);
    }
}

TEST_F(AdsManagerTest, RewardVideoThatThePluginDoesNotTakeFailsThroughTheFailurePath) {
    // The field pluginCalls separates a refusal from a request that was never made: a refused call
    // still reaches the recorder and counts as 1, while a missing plug-in or platform gives 0.
    // Both end in the same failure.
    struct Case {
        const char* what;
        Host host;
        bool refuses;
        std::size_t pluginCalls;
        bool fails;
    };
    const Case cases[] = {
        {"taken", Host::PlatformWithPlugin, false, 1, false},
        {"refused by the plug-in", Host::PlatformWithPlugin, true, 1, true},
        {"plug-in missing", Host::PlatformWithoutPlugin, false, 0, true},
        {"no ads platform", Host::NoPlatform, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Use(c.host);
        // Has to follow Use, which builds a new plug-in with all its methods. The pointer is set
        // here because the refusing row uses a host with a plug-in.
        if (c.refuses) plugin->RemoveMethod("ShowRewardVideo");
        failures.clear();
        hueGardenFailures.clear();
        testsupport::LogCapture log;
        AdsManager::WatchVideo(ShowRewardVideoEventsName::UnLockTextureItem);
        // On the host without the plug-in class Use leaves the pointer null, which counts as no
        // calls.
        EXPECT_EQ(plugin ? plugin->CallCount("ShowRewardVideo") : 0u, c.pluginCalls);
        EXPECT_EQ(failures, c.fails ? std::vector{ShowRewardVideoEventsName::UnLockTextureItem}
                                    : std::vector<ShowRewardVideoEventsName>{});
        EXPECT_EQ(hueGardenFailures,
                  c.fails ? std::vector<std::string>{"UnLockTextureItem"} : std::vector<std::string>{});
    }
}

// The HueGarden root object as the stand-in answers it.
class RewardReceiver : public engine::Component {
public:
    // A reward arrives as a message named after the purpose itself. A failure arrives under one
    // common name with the purpose as its argument, and the "fail " prefix keeps the two apart in
    // the list.
    void Awake() override {
        RegisterMethod("CompletedPanelNextPuzzle",
                       [this](std::string_view) { rewards.push_back("CompletedPanelNextPuzzle"); });
        RegisterMethod("RewardVideoFailsToLoad",
                       [this](std::string_view name) { rewards.push_back("fail " + std::string(name)); });
    }
    std::vector<std::string> rewards;
};

TEST_F(AdsManagerTest, DesktopStandInAnswersARewardedVideoAskedThroughTheBridge) {
    Use(Host::DesktopWithStandIn);
    // The answer is delivered to an object found by this name, so the object and its registered
    // methods have to exist before the delay runs out.
    auto* receiver = engine::GameObject::Create("GlobalControl")->AddComponent<RewardReceiver>();
    engine::storage::Settings::SetFloat("host.ads.reward_delay", 0.25f);
    AdsManager::WatchVideo(ShowRewardVideoEventsName::CompletedPanelNextPuzzle);
    // Changed while the first request is still waiting. The first is rewarded all the same and
    // only the second fails, so the outcome is settled when the video is asked for, not when the
    // answer is delivered.
    engine::storage::Settings::SetString("host.ads.reward", "fail");
    AdsManager::WatchVideo(ShowRewardVideoEventsName::CompletedPanelNextPuzzle);
    // At 60 frames a second ten frames are about 0.17 s, short of the 0.25 s delay. The ten after
    // them bring it to about 0.33 s, by which time both answers have arrived in the order of the
    // requests.
    Frames(10);
    EXPECT_TRUE(receiver->rewards.empty());
    Frames(10);
    EXPECT_EQ(receiver->rewards,
              (std::vector<std::string>{"CompletedPanelNextPuzzle", "fail CompletedPanelNextPuzzle"}));
    EXPECT_TRUE(failures.empty()) << "the stand-in took both requests; its answer is the outcome";
}

}  // namespace
