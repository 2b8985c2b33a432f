// The desktop's ads stand-in end to end: a rewarded video answers the
// receiving scene object by method name after the configured wait, as a
// phone's plug-in would; its presence is what makes the host an ads platform.

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/host/ClassRef.h"
#include "engine/host/DesktopAds.h"
#include "engine/host/HostRegistry.h"
#include "engine/host/RecordingClass.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/storage/Settings.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::host::ClassRef;
using engine::host::DesktopAds;
using engine::host::HostRegistry;
using engine::storage::Settings;

// The plug-in is installed and called under this same name; a ClassRef with another name would not
// find it.
constexpr const char* kAdsClass = "com.example.colors.AdsManager";
constexpr float kFrame = 1.0f / 60.0f;

// A scene object that takes the stand-in's answers by name, noting when each came.
class AnswerReceiver : public engine::Component {
public:
    // One answer as the receiver saw it, with the unscaled time at which it came.
    struct Answer {
        std::string method;
        std::string argument;
        double at;
        // Leaves out the time, so expected answers can be written with 0 and the timing is checked
        // separately within a tolerance.
        bool operator==(const Answer& other) const {
            return method == other.method && argument == other.argument;
        }
        // GoogleTest finds this function by its name and argument type and uses it to print an
        // answer when a comparison fails.
        friend void PrintTo(const Answer& answer, std::ostream* out) {
            *out << answer.method << "(\"" << answer.argument << "\")";
        }
    };
    // Registers the three method names the tests expect answers under. Each handler holds its own
    // copy of the name, so an entry tells which method was called as well as its argument.
    void Awake() override {
        for (const char* method : {"AddDiamonds", "DoubleSignIn", "RewardVideoFailsToLoad"}) {
            RegisterMethod(method, [this, name = std::string(method)](std::string_view argument) {
                answers.push_back({name, std::string(argument), engine::Time::unscaledTimeAsDouble()});
            });
        }
    }
    std::vector<Answer> answers;
};

class DesktopAdsTest : public testsupport::RuntimeTest {
protected:
    // The order matters: a reset after the installation would remove the plug-in again.
    DesktopAdsTest() {
        HostRegistry::Reset();
        ads = DesktopAds::Install(kAdsClass);
    }
    ~DesktopAdsTest() override { HostRegistry::Reset(); }

    // The returned pointer does not own the component. It must not be used after its game object
    // is destroyed.
    static AnswerReceiver* Receiver(const std::string& name) {
        return engine::GameObject::Create(name)->AddComponent<AnswerReceiver>();
    }
    // Runs frames until `seconds` of frame time have passed.
    void Wait(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }

    std::shared_ptr<DesktopAds> ads;
    // Initialised before the constructor body installs the class. This works because a ClassRef
    // looks its class up when it is used, not when it is made.
    ClassRef plugin{kAdsClass};
};

// Walks through the reward modes with a delay of 0.5 seconds. A reward calls the method named by
// the purpose with an empty argument, a failure calls RewardVideoFailsToLoad with the purpose as
// its argument, and "none" sends nothing.
TEST_F(DesktopAdsTest, RewardedVideoOutcomeReachesTheReceiverByNameAfterTheDelay) {
    struct Case {
        const char* mode;  // empty: the setting is left unset (the default is "reward")
        const char* purpose;
        std::optional<AnswerReceiver::Answer> expected;
    };
    const Case cases[] = {
        {"", "AddDiamonds", AnswerReceiver::Answer{"AddDiamonds", "", 0}},
        {"reward", "DoubleSignIn", AnswerReceiver::Answer{"DoubleSignIn", "", 0}},
        {"fail", "AddDiamonds", AnswerReceiver::Answer{"RewardVideoFailsToLoad", "AddDiamonds", 0}},
        {"none", "AddDiamonds", std::nullopt},
    };
    constexpr float kDelay = 0.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("mode '") + c.mode + "' purpose " + c.purpose);
        // No receiver is configured in this test, so the answer goes to the object with this name
        // by default.
        AnswerReceiver* receiver = Receiver("GlobalControl");
        // An empty mode removes the key instead of storing an empty text, so the default applies
        // whatever an earlier case has stored.
        if (*c.mode) {
            Settings::SetString("host.ads.reward", c.mode);
        } else {
            Settings::DeleteKey("host.ads.reward");
        }
        Settings::SetFloat("host.ads.reward_delay", kDelay);

        const double asked = engine::Time::unscaledTimeAsDouble();
        ASSERT_TRUE(plugin.CallStaticVoid("ShowRewardVideo", std::string(c.purpose)));
        EXPECT_TRUE(receiver->answers.empty()) << "never inside the call";
        // Waits 0.4 seconds, which is 24 frames at 60 per second. The next wait adds 12 frames and
        // so passes the 0.5 second mark at 0.6.
        Wait(kDelay - 0.1f);
        EXPECT_TRUE(receiver->answers.empty()) << "not before the delay";
        Wait(0.2f);
        Wait(1.0f);  // and only once
        if (c.expected) {
            ASSERT_EQ(receiver->answers.size(), 1u);
            EXPECT_EQ(receiver->answers[0], *c.expected);
            // Answers are sent while a frame runs, so one can arrive up to a frame late: between
            // 0.5 and about 0.517 seconds after the request. The small extra term allows for
            // rounding when frame times are added up.
            EXPECT_GE(receiver->answers[0].at - asked, kDelay - 1e-6);
            EXPECT_LE(receiver->answers[0].at - asked, kDelay + kFrame + 1e-6);
        } else {
            EXPECT_TRUE(receiver->answers.empty());
        }
        // Holds for "none" too: a request that will get no answer must not stay in the queue.
        EXPECT_EQ(ads->PendingAnswers(), 0u);
        // The next case creates another object with the same name. Were this one still there, a
        // lookup by name could find the old receiver.
        engine::Destroy(&receiver->gameObject());
    }
}

TEST_F(DesktopAdsTest, ReceiverSettingChoosesTheObjectThatIsAnswered) {
    AnswerReceiver* hueGarden = Receiver("GlobalControl");
    AnswerReceiver* shop = Receiver("Shop");
    AnswerReceiver* signIn = Receiver("SignInPanel");
    // Even with no delay the answer waits for the next frame, so a frame has to run before the
    // checks.
    Settings::SetFloat("host.ads.reward_delay", 0.0f);
    Settings::SetString("host.ads.receiver", "Shop");
    // A key ending in the purpose takes precedence over the general receiver key. DoubleSignIn
    // goes to SignInPanel, while AddDiamonds has no key of its own and goes to Shop.
    Settings::SetString("host.ads.receiver.DoubleSignIn", "SignInPanel");

    ASSERT_TRUE(plugin.CallStaticVoid("ShowRewardVideo", std::string("AddDiamonds")));
    ASSERT_TRUE(plugin.CallStaticVoid("ShowRewardVideo", std::string("DoubleSignIn")));
    Frames(1, kFrame);
    // Once a receiver is configured, the default object gets nothing.
    EXPECT_TRUE(hueGarden->answers.empty());
    EXPECT_EQ(shop->answers, (std::vector<AnswerReceiver::Answer>{{"AddDiamonds", "", 0}}));
    EXPECT_EQ(signIn->answers, (std::vector<AnswerReceiver::Answer>{{"DoubleSignIn", "", 0}}));
}

TEST_F(DesktopAdsTest, RefusedRequestFailsAndSendsNothing) {
    AnswerReceiver* receiver = Receiver("GlobalControl");
    Settings::SetFloat("host.ads.reward_delay", 0.0f);
    testsupport::LogCapture log(engine::LogType::Warning);
    // The purpose becomes a method name on the receiver, so text that is no plain name is refused:
    // an empty one, one with a space, one with a dot and one of 65 characters.
    for (const std::string& purpose : std::vector<std::string>{"", "Add Diamonds", "Shop.Buy", std::string(65, 'a')}) {
        EXPECT_FALSE(plugin.CallStaticVoid("ShowRewardVideo", purpose)) << "'" << purpose << "'";
    }
    EXPECT_FALSE(plugin.CallStaticVoid("ShowRewardVideo", 7)) << "a purpose travels as its name";
    EXPECT_FALSE(plugin.CallStaticVoid("ShowRewardVideo"));
    EXPECT_EQ(ads->PendingAnswers(), 0u);
    // With a delay of 0, one frame would be enough to deliver an answer, so three frames without
    // one show that nothing was queued.
    Frames(3, kFrame);
    EXPECT_TRUE(receiver->answers.empty());
    EXPECT_TRUE(log.Contains("refusing a rewarded video"));
}

TEST_F(DesktopAdsTest, RecordsEveryCallAndAnswersTheVoidMethodsAndTheLoadedQuery) {
    // Void methods that take no argument; each only has to exist and succeed.
    for (const char* method : {"ShowSplashActivity", "InitRewardVideo", "InitIntAds", "AddBannerAds",
                               "RemoveBannerAds", "ShowInt", "ShowInt_Normal"}) {
        EXPECT_TRUE(plugin.CallStaticVoid(method)) << method;
    }
    testsupport::LogCapture log(engine::LogType::Error);
    EXPECT_FALSE(plugin.CallStaticVoid("ShowInt", 1)) << "no such signature";
    EXPECT_FALSE(plugin.CallStaticVoid("ShowOfferWall"));
    EXPECT_EQ(plugin.CallStatic<bool>("IsRewardVideoLoaded"), true);
    Settings::SetInt("host.ads.video_loaded", 0);
    EXPECT_EQ(plugin.CallStatic<bool>("IsRewardVideoLoaded"), false);
    // The 11 calls are the seven void methods, the two refused ones and the two queries. Refused
    // calls are recorded too, so index 8 is ShowOfferWall, right after ShowInt with its unexpected
    // argument.
    ASSERT_EQ(ads->Calls().size(), 11u);
    EXPECT_EQ(ads->Calls().front().name, "ShowSplashActivity");
    EXPECT_EQ(ads->Calls()[8].name, "ShowOfferWall");
}

TEST_F(DesktopAdsTest, HostIsAnAdsPlatformOnlyWhileTheStandInIsInstalled) {
    EXPECT_TRUE(HostRegistry::AdsPlatformPresent());
    // Another class under the name is not the stand-in.
    HostRegistry::RegisterClass(std::make_shared<engine::host::RecordingClass>(kAdsClass));
    EXPECT_FALSE(HostRegistry::AdsPlatformPresent());
    // Installing again under the same name replaces the recording class, and the host counts as an
    // ads platform once more.
    DesktopAds::Install(kAdsClass);
    EXPECT_TRUE(HostRegistry::AdsPlatformPresent());
    HostRegistry::UnregisterClass(kAdsClass);
    EXPECT_FALSE(HostRegistry::AdsPlatformPresent());
    DesktopAds::Install(kAdsClass);
    // A reset has to end the ads platform just as removing the class by name does.
    HostRegistry::Reset();
    EXPECT_FALSE(HostRegistry::AdsPlatformPresent());
}

// Uses no fixture, because DesktopAdsTest would install the plug-in first. It therefore resets the
// registry itself before and after.
TEST(HostWithoutAdsStandIn, IsNoAdsPlatform) {
    HostRegistry::Reset();
    EXPECT_FALSE(HostRegistry::AdsPlatformPresent());
    // A plug-in class alone does not make the host an ads platform.
    HostRegistry::RegisterClass(std::make_shared<engine::host::RecordingClass>(kAdsClass));
    EXPECT_FALSE(HostRegistry::AdsPlatformPresent());
    HostRegistry::Reset();
}

}  // namespace
