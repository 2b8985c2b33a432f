/*
 * Tests the application's stored settings, from the first start to the text forms in which values
 * are kept. AppData gives typed access on top of StoredSettingsWrapper, and some checks read
 * engine Settings directly to see the raw text. What Init does depends on what is already stored,
 * so the migration tests write their old values before calling it. Time comes from the runtime's
 * clock, which the tests move by hand.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Time.h"
#include "engine/storage/Settings.h"
#include "src/core/settings/AppData.h"
#include "src/core/settings/StoredSettingsWrapper.h"
#include "tests/support/TestRuntime.h"

namespace {

using tesselka::AppData;
using tesselka::StoredSettingsWrapper;

class AppDataTest : public testsupport::RuntimeTest {
protected:
    // The inited mark is static and would carry over from an earlier test, so it is cleared for
    // Init to do its work again.
    AppDataTest() {
        AppData::ResetInitedForTesting();
        // A fixed local day, mid-morning, so day arithmetic is predictable.
        Rt().GetClock().SetUtcNow(*engine::DateTime::FromParts(2026, 3, 10, 9, 30, 0, engine::DateTimeKind::Utc));
    }
};

TEST_F(AppDataTest, FirstStartOfAFreshInstallation) {
    AppData::Init();
    EXPECT_TRUE(AppData::Inited());
    EXPECT_EQ(AppData::Uid().size(), 36u);
    // Exists is asked beside the getter because an absent flag also reads as false; together they
    // show that Init stored the value.
    EXPECT_TRUE(StoredSettingsWrapper::Exists("is_old_user"));
    EXPECT_FALSE(AppData::IsOldUser());
    EXPECT_EQ(AppData::SessionId(), 1);
    EXPECT_FALSE(AppData::VibroRightEnabled());
    EXPECT_FALSE(AppData::VibroWrongEnabled());
    EXPECT_TRUE(StoredSettingsWrapper::Exists("vibro_wrong"));
    EXPECT_TRUE(AppData::SoundsEnabled());
    EXPECT_EQ(AppData::LassoCount(), 5);
    EXPECT_EQ(AppData::BombCount(), 5);
    EXPECT_TRUE(AppData::BulbMode());
    EXPECT_FALSE(AppData::LoupeEnabled());
    // Exact equality works because the test does not advance the clock between Init and this
    // check.
    EXPECT_EQ(AppData::FirstLaunch(), engine::Time::UtcNow().AddSeconds(0));
    EXPECT_TRUE(StoredSettingsWrapper::Exists("seconds_count"));
    EXPECT_EQ(AppData::SecondsInGame(), 0);
    EXPECT_TRUE(StoredSettingsWrapper::Exists("udpate_to_new"));
    EXPECT_FALSE(AppData::UpdateToNew());
    EXPECT_EQ(AppData::LastDayTracked(), engine::Time::Now().Date());
    const std::string uid = AppData::Uid();
    EXPECT_EQ(AppData::Uid(), uid) << "the identifier is made once";
}

TEST_F(AppDataTest, MigrationOfAnOldUserWithVibration) {
    // A stored session number without the old user flag marks an installation from before that
    // flag. Init sets the flag and counts on from 7 to 8.
    AppData::SetSessionId(7);
    AppData::SetVibroEnabled(true);
    AppData::Init();
    EXPECT_TRUE(AppData::IsOldUser());
    EXPECT_EQ(AppData::SessionId(), 8);
    // The single old vibration setting is carried over to the "right" switch, and the "wrong" one
    // stays off.
    EXPECT_TRUE(AppData::VibroRightEnabled());
    EXPECT_FALSE(AppData::VibroWrongEnabled());
    EXPECT_TRUE(AppData::UpdateToNew());
    EXPECT_FALSE(StoredSettingsWrapper::Exists("first_launch")) << "only the first session stamps the first launch";
}

TEST_F(AppDataTest, MigrationWhenOldUserFlagAlreadyPresent) {
    // With the flag stored beforehand the outcome is the reverse of the test above: vibration ends
    // up on for "wrong" and off for "right".
    AppData::SetIsOldUser(true);
    AppData::SetVibroEnabled(true);
    AppData::Init();
    EXPECT_FALSE(AppData::VibroRightEnabled());
    EXPECT_TRUE(AppData::VibroWrongEnabled());
}

TEST_F(AppDataTest, SessionMarkMovesOnlyOnANewDay) {
    AppData::Init();
    const engine::DateTime firstDay = AppData::LastDayTracked();
    Rt().GetClock().Advance(3600);  // same day
    AppData::CheckSessionEvents();
    EXPECT_EQ(AppData::LastDayTracked(), firstDay);
    // The two steps take the clock from 9:30 to 10:30 and then to 10:30 on the following day, UTC,
    // so the mark moves by exactly one day.
    Rt().GetClock().Advance(24 * 3600);
    AppData::CheckSessionEvents();
    EXPECT_EQ(AppData::LastDayTracked(), firstDay.AddDays(1));
}

TEST_F(AppDataTest, RateHistoryKeepsTheTwoLatestViews) {
    std::vector<engine::DateTime> times;
    for (int i = 0; i < 3; ++i) {
        AppData::AddNewRateUsView();
        // The expected time takes the same trip through stored text as the real one, so anything
        // the text form does not hold is lost on both sides. The minute between views keeps the
        // three texts distinct.
        times.push_back(engine::DateTime::ParseStored(engine::Time::Now().ToStoredText()).value());
        Rt().GetClock().Advance(60);
    }
    auto shows = AppData::LastRateUsShows();
    ASSERT_EQ(shows.size(), 2u);
    // The oldest view, times[0], has been dropped, and the rest stay in order from older to newer.
    EXPECT_EQ(shows[0], times[1]);
    EXPECT_EQ(shows[1], times[2]);
}

TEST_F(AppDataTest, EncodingsOfTheWrapper) {
    StoredSettingsWrapper::SetStringList("list", std::vector<std::string>{"a", "", "c"});
    EXPECT_EQ(StoredSettingsWrapper::GetStringList("list"), (std::vector<std::string>{"a", "c"}));
    // Each item is followed by a line break, so the empty one is there in the raw text as a blank
    // line, and reading skips it.
    EXPECT_EQ(engine::storage::Settings::GetString("list"), "a\n\nc\n");
    StoredSettingsWrapper::SetStringList("list", std::nullopt);
    EXPECT_EQ(StoredSettingsWrapper::GetStringList("list").size(), 2u) << "an absent list leaves the value";
    // Unlike nullopt, an empty list is written: it clears the text but leaves the key in place.
    StoredSettingsWrapper::SetStringList("list", std::vector<std::string>{});
    EXPECT_EQ(engine::storage::Settings::GetString("list"), "");
    EXPECT_TRUE(StoredSettingsWrapper::Exists("list"));

    struct FlagCase {
        const char* stored;
        bool expected;
    };
    // Just the exact text "1" means true; neither the word "true" nor a "1" with a space before it
    // is accepted.
    for (FlagCase c : {FlagCase{"1", true}, FlagCase{"0", false}, FlagCase{"true", false}, FlagCase{"", false},
                       FlagCase{" 1", false}}) {
        engine::storage::Settings::SetString("flag", c.stored);
        EXPECT_EQ(StoredSettingsWrapper::GetBool("flag"), c.expected) << "stored '" << c.stored << "'";
    }
    EXPECT_FALSE(StoredSettingsWrapper::GetBool("absent"));
    EXPECT_EQ(StoredSettingsWrapper::GetInt("absent"), 0);
}

TEST_F(AppDataTest, StoredDatesUseOneFixedFormAndBadTextsCountAsAbsent) {
    auto date = *engine::DateTime::FromParts(2026, 12, 6, 9, 5, 7);
    StoredSettingsWrapper::SetDateTime("d", date);
    // Month, day and hour carry no leading zero, while minutes and seconds have two digits.
    EXPECT_EQ(engine::storage::Settings::GetString("d"), "2026/12/6 9:05:07");
    EXPECT_EQ(StoredSettingsWrapper::GetDateTime("d"), date);
    testsupport::LogCapture log;
    // The bad texts are a different field order, month 13, 30 February, plain words and a date
    // without a time. They read as MinValue, so a caller must take that value to mean no date.
    for (const char* bad : {"06.12.2026 09:05:07", "2026/13/1 0:00:00", "2026/2/30 1:00:00", "garbage", "2026/1/1"}) {
        engine::storage::Settings::SetString("d", bad);
        EXPECT_EQ(StoredSettingsWrapper::GetDateTime("d"), engine::DateTime::MinValue()) << bad;
    }
    EXPECT_TRUE(log.Contains("unreadable date"));
    engine::storage::Settings::SetString("local_notifs", "3\nx\n5\n");
    // The line that is no number is left out, and the numbers around it are kept in order.
    EXPECT_EQ(AppData::LocalNotifications(), (std::vector<std::int32_t>{3, 5}));
}

}  // namespace
