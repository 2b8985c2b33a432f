/*
 * Checks when a rewarded video pays out and when the download cache is wiped at startup. The
 * reward tests open a request for one purpose, answer it with a reward or a failure, and compare
 * balances, messages, notices and analytics events. Balances live in the settings and analytics
 * records outlast a single case, so the table tests clear what they compare before each case. The
 * cache tests plant one cached file, put a date on the test server, start the root object and look
 * at whether the file survived.
 */
#include <gtest/gtest.h>

#include "engine/host/DesktopAds.h"
#include "engine/host/HostRegistry.h"
#include "src/huegarden/data/DownloadCache.h"
#include "src/huegarden/data/HueGardenDates.h"
#include "tests/huegarden/data/hg_fixture.h"

namespace {

using engine::storage::Settings;
using huegarden::MessageArgs;
using huegarden::MessageDelegate;
using huegarden::MethodName;
using tesselka::ShowRewardVideoEventsName;

class RewardsTest : public hgtest::HueGardenTest {
protected:
    RewardsTest() {
        root = MakeRoot();
        // Just these four messages are recorded, in the order they arrive, so the tests can
        // compare whole sequences. The id is captured by value because the loop variable changes.
        for (MethodName id : {MethodName::UpdateTapBarTopUI, MethodName::TipsPanelClose,
                              MethodName::GamePanelJumpsToCompletedPanel, MethodName::DoubleSignIn})
            root->AddListener(id, MessageDelegate([this, id](const MessageArgs&) { messages.push_back(id); }));
        // An empty list later means that no notice was raised at all, which is different from a
        // notice with false.
        root->ShowRewardVideoFailsToLoad_Normal = [this](bool second) { notices.push_back(second); };
    }
    // A requested video: the ads stand-in is absent, so ask as the
    // requester does and keep the request open by hand.
    void Request(ShowRewardVideoEventsName purpose) {
        ads = engine::host::DesktopAds::Install(tesselka::AdsManager::PluginClassName());
        // With "none" the request stays unanswered until the test answers it. It has to be set
        // before the video is shown, and again on every call, since DeleteAll in the table test
        // wipes it.
        Settings::SetString("host.ads.reward", "none");
        root->ShowRewardVideo(purpose);
    }

    huegarden::GlobalControl* root = nullptr;
    std::shared_ptr<engine::host::DesktopAds> ads;
    std::vector<MethodName> messages;
    std::vector<bool> notices;
};

TEST_F(RewardsTest, EachRewardPaysItsAmountOnceForARequestedVideo) {
    struct Case {
        ShowRewardVideoEventsName purpose;
        const char* method;
        // Totals after the payment, not increments: cleared settings start with 0 diamonds and 3
        // props, so 4 props means one was added.
        int diamonds, props;
        std::vector<MethodName> messages;
    } cases[] = {
        {ShowRewardVideoEventsName::AddDiamonds, "AddDiamonds", 20, 3,
         {MethodName::UpdateTapBarTopUI, MethodName::TipsPanelClose}},
        {ShowRewardVideoEventsName::AddPromptProps, "AddPromptProps", 0, 4,
         {MethodName::UpdateTapBarTopUI, MethodName::TipsPanelClose}},
        {ShowRewardVideoEventsName::AddDiamondsWithGameCompleted, "AddDiamondsWithGameCompleted", 100, 3,
         {MethodName::UpdateTapBarTopUI, MethodName::TipsPanelClose, MethodName::GamePanelJumpsToCompletedPanel}},
        {ShowRewardVideoEventsName::AddDiamondsWithActivityPuzzleCompleted, "AddDiamondsWithActivityPuzzleCompleted", 100, 3,
         {MethodName::UpdateTapBarTopUI, MethodName::TipsPanelClose}},
        {ShowRewardVideoEventsName::DoubleSignIn, "DoubleSignIn", 0, 3, {MethodName::DoubleSignIn}},
    };
    for (const Case& c : cases) {
        // Returns the balances to their starting values; without it the 20 diamonds of the first
        // case would carry over into the next.
        Settings::DeleteAll();
        messages.clear();
        engine::host::Analytics::ClearForTesting();
        Request(c.purpose);
        EXPECT_TRUE(root->IsRewardPending(c.purpose)) << c.method;
        // The first call pays and closes the request, so the second finds nothing open. Both
        // return true, so the return value does not tell whether anything was paid.
        EXPECT_TRUE(root->CallMethod(c.method));
        // The host calls back twice (a double callback): paid once.
        EXPECT_TRUE(root->CallMethod(c.method));
        EXPECT_EQ(root->GetNumberOfDiamonds(), c.diamonds) << c.method;
        EXPECT_EQ(root->GetNumberOfProps(), c.props) << c.method;
        // The sequence is that of a single payment; a second one would repeat the messages.
        EXPECT_EQ(messages, c.messages) << c.method;
        EXPECT_EQ(hgtest::CountEvents("video", "video_success "), 1) << c.method;
    }
    // The prop case counted one video, but DeleteAll cleared it before the following case, and
    // none of the later purposes adds props.
    EXPECT_EQ(root->GetAddPropsCount(), 0);
}

// Every payment uses up its request, so each reward is preceded by a new one. Two diamond videos
// give 2 x 20 = 40.
TEST_F(RewardsTest, TheVideoCountersCountPaidVideos) {
    Request(ShowRewardVideoEventsName::AddDiamonds);
    root->AddDiamonds();
    Request(ShowRewardVideoEventsName::AddDiamonds);
    root->AddDiamonds();
    Request(ShowRewardVideoEventsName::AddPromptProps);
    root->AddPromptProps();
    EXPECT_EQ(root->GetAddDiamondsCount(), 2);
    EXPECT_EQ(root->GetAddPropsCount(), 1);
    EXPECT_EQ(root->GetNumberOfDiamonds(), 40);
}

TEST_F(RewardsTest, AnUnrequestedOrAnsweredRewardPaysNothing) {
    testsupport::LogCapture log(engine::LogType::Warning);
    // No request has been made yet. The call is still accepted, but it must change no balance and
    // send no message.
    EXPECT_TRUE(root->CallMethod("AddDiamonds"));
    EXPECT_TRUE(root->CallMethod("AddDiamondsWithGameCompleted"));
    // A request of another purpose does not open this one.
    Request(ShowRewardVideoEventsName::AddPromptProps);
    // The open request is for props, so a diamond reward finds none of its own.
    root->AddDiamonds();
    // A failed video answers the request: a late reward pays nothing.
    Request(ShowRewardVideoEventsName::AddDiamonds);
    root->RewardVideoFailsToLoad("AddDiamonds");
    root->AddDiamonds();
    EXPECT_EQ(root->GetNumberOfDiamonds(), 0);
    EXPECT_EQ(hgtest::CountEvents("video", "video_success "), 0);
    EXPECT_TRUE(log.Contains("without a rewarded video asked for; nothing paid"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(RewardsTest, TheDesktopStandInRewardsARequestThroughTheNamedCallback) {
    ads = engine::host::DesktopAds::Install(tesselka::AdsManager::PluginClassName());
    Settings::SetString("host.ads.reward", "reward");
    Settings::SetFloat("host.ads.reward_delay", 0.0f);
    root->ShowRewardVideo(ShowRewardVideoEventsName::AddDiamonds);
    Frames(3);
    EXPECT_EQ(root->GetNumberOfDiamonds(), 20);
    EXPECT_FALSE(root->IsRewardPending(ShowRewardVideoEventsName::AddDiamonds));
}

TEST_F(RewardsTest, AFailedVideoTellsThePlayerByPurposeAndAlwaysReportsIt) {
    const struct {
        ShowRewardVideoEventsName purpose;
        // The flags expected from the failure notice: false for the four diamond and prop rewards,
        // true for the doubled sign-in, and an empty list where the player is told nothing.
        std::vector<bool> notices;
    } cases[] = {
        {ShowRewardVideoEventsName::AddDiamonds, {false}},
        {ShowRewardVideoEventsName::AddPromptProps, {false}},
        {ShowRewardVideoEventsName::AddDiamondsWithGameCompleted, {false}},
        {ShowRewardVideoEventsName::AddDiamondsWithActivityPuzzleCompleted, {false}},
        {ShowRewardVideoEventsName::UnLockTextureItem, {}},
        {ShowRewardVideoEventsName::DoubleSignIn, {true}},
        {ShowRewardVideoEventsName::CompletedPanelNextPuzzle, {}},
        {ShowRewardVideoEventsName::WatchVideoImage, {}},
        {ShowRewardVideoEventsName::WatchVideoTool, {}},
    };
    for (const auto& c : cases) {
        const std::string name = tesselka::ToString(c.purpose);
        notices.clear();
        engine::host::Analytics::ClearForTesting();
        // No video was requested in this test, so the failure is reported even without an open
        // request.
        EXPECT_TRUE(root->CallMethod("RewardVideoFailsToLoad", name));
        EXPECT_EQ(notices, c.notices) << name;
        // Exactly one record in total, so the event count below cannot hide an additional event.
        ASSERT_EQ(engine::host::Analytics::Records().size(), 1u) << name;
        EXPECT_EQ(hgtest::CountEvents("video", "video_fail"), 1) << name;
    }
    engine::host::Analytics::ClearForTesting();
    // A name that matches no purpose is dropped before anything is reported.
    root->RewardVideoFailsToLoad("NoSuchPurpose");
    EXPECT_TRUE(engine::host::Analytics::Records().empty());
}

TEST_F(RewardsTest, WithAdsOffTheFailureArrivesThroughTheAdBridge) {
    root->ShowRewardVideo(ShowRewardVideoEventsName::AddPromptProps);  // no plug-in class registered
    // No frame runs in between: the failure comes back within the call that asked for the video,
    // and the request is already closed.
    EXPECT_EQ(notices, std::vector<bool>{false});
    EXPECT_FALSE(root->IsRewardPending(ShowRewardVideoEventsName::AddPromptProps));
    EXPECT_EQ(hgtest::CountEvents("video", "video_fail"), 1);
}

// The cache-clearing check of the root object's first frame.
class ClearCacheTest : public hgtest::HueGardenTest {
protected:
    void PutCached() { hgtest::WriteText(huegarden::cache::Folder() / std::string(32, 'a'), "cached"); }
    bool CacheExists() { return std::filesystem::exists(huegarden::cache::Folder() / std::string(32, 'a')); }
    // The date is fetched after the root starts, so Settle has to run before a test looks at the
    // cache. Settings, server files and the package name must be in place before this call.
    void RunRoot() {
        MakeRoot();
        Settle();
    }
};

TEST_F(ClearCacheTest, ALaterServerDateWipesTheCacheOnceAndIsStored) {
    // Only a strictly later server date wipes: an equal one does not, one minute more does.
    // Without a stored date, yesterday is the one to beat, so 2024/5/8 is too old and 2024/5/10 is
    // late enough.
    const struct {
        const char* stored;  // nullptr: first run (yesterday)
        const char* server;
        bool wiped;
    } cases[] = {
        {"2024/5/1 10:00:00", "2024/5/1 10:00:00", false},  // equal
        {"2024/5/1 10:00:00", "2024/5/1 10:01:00", true},   // a minute later
        {"2024/5/1 10:00:00", "2024/4/30", false},
        {nullptr, "2024/5/8", false},  // older than yesterday
        {nullptr, "2024/5/10 0:00:00", true},
    };
    for (const auto& c : cases) {
        Settings::DeleteAll();
        // A null entry leaves the key absent after DeleteAll, which is what makes it a first run.
        if (c.stored) Settings::SetString("LastClearCacheDate", c.stored);
        hgtest::WriteText(ContentFolder() / "ClearCacheDate.txt", c.server);
        PutCached();
        RunRoot();
        EXPECT_EQ(!CacheExists(), c.wiped) << c.server;
        if (c.wiped) {
            // The date is stored in the program's own format, not as the server wrote it, so the
            // expected text goes through the same parse and format steps.
            EXPECT_EQ(Settings::GetString("LastClearCacheDate"),
                      huegarden::dates::ToStoredText(*huegarden::dates::Parse(c.server)));
        }
        // The check belongs to the root's start, so each case needs a new root; the old one is
        // destroyed and given a frame to go.
        if (auto* old = huegarden::GlobalControl::Instance()) engine::Destroy(&old->gameObject());
        Frames(1);
    }
}

TEST_F(ClearCacheTest, AnUnreadableDateOrAFailedRequestKeepsCacheAndDate) {
    Settings::SetString("LastClearCacheDate", "2024/5/1 10:00:00");
    // Read as a date this would be later than the stored one and wipe the cache, so the surviving
    // file shows that the dotted form is refused.
    hgtest::WriteText(ContentFolder() / "ClearCacheDate.txt", "1.1.2099");
    PutCached();
    testsupport::LogCapture log(engine::LogType::Error);
    RunRoot();
    EXPECT_TRUE(log.Contains("ClearCache fail."));
    EXPECT_TRUE(CacheExists());
    EXPECT_EQ(Settings::GetString("LastClearCacheDate"), "2024/5/1 10:00:00");
    engine::Destroy(&huegarden::GlobalControl::Instance()->gameObject());
    Frames(1);
    // Now the request itself fails. The file planted above is still there and has to outlast this
    // start as well.
    m_server.SetFault("ClearCacheDate.txt", tesselka::server::Fault::ServerError);
    RunRoot();
    EXPECT_TRUE(CacheExists());
}

TEST_F(ClearCacheTest, OnlyTheExactOverseasPackageAsksTheOverseasServer) {
    // The two dates give opposite results: 2099 wipes and 2000 does not. The state of the cache
    // therefore shows which of the two files was used.
    hgtest::WriteText(ContentFolder() / "Quorvex" / "ClearCacheDate.txt", "2099/1/1");
    hgtest::WriteText(ContentFolder() / "ClearCacheDate.txt", "2000/1/1");
    // The overseas name with an ending added: a comparison by prefix would wrongly take it for the
    // overseas package.
    engine::storage::Paths::SetApplicationIdentifier("com.quorvex.huegarden.haiwai.beta");
    PutCached();
    RunRoot();
    EXPECT_TRUE(CacheExists());
    EXPECT_EQ(m_server.RequestCount("ClearCacheDate.txt"), 1);
    engine::Destroy(&huegarden::GlobalControl::Instance()->gameObject());
    Frames(1);
    engine::storage::Paths::SetApplicationIdentifier("com.quorvex.huegarden.haiwai");
    // The cached file left by the first start is the one wiped here; only the package name has
    // changed in between.
    RunRoot();
    EXPECT_FALSE(CacheExists());
    EXPECT_EQ(m_server.RequestCount("Quorvex/ClearCacheDate.txt"), 1);
}

}  // namespace
