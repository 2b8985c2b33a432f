/*
 * Checks what the game keeps in its settings between visits: dates, counters, the sign-in streak,
 * puzzle receipts, one-time flags and the music switch. The tests set the clock with SetNow, call
 * the settings manager or the root object, and compare the answers, in places also the stored text
 * itself. Settings and clock are shared state, so the order of calls within a test matters: many
 * reads depend on what was stored before and on the day set last. The clock starts at noon on
 * 2024/5/10, and SetNow with a date alone also means noon.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/host/DeviceInfo.h"
#include "src/huegarden/data/HueGardenDates.h"
#include "tests/huegarden/data/hg_fixture.h"

namespace {

using engine::storage::Settings;
using hgtest::SetNow;

class EconomyTest : public hgtest::HueGardenTest {
protected:
    huegarden::StoredSettingsManager& Prefs() { return root->prefsManager(); }
    // Made anew for each test before its body runs. A test that destroys the root's object must go
    // on with the pointer from a new MakeRoot call, because this one is not updated.
    huegarden::GlobalControl* root = MakeRoot();
};

TEST_F(EconomyTest, StoredDatesUseOneFixedFormThatReadsBackUnderAnotherDeviceLanguage) {
    SetNow(2024, 3, 7, 9, 5, 7);
    // The first read stores the current time and later reads return it. In the stored form month,
    // day and hour have no leading zero, while minutes and seconds have two digits.
    const engine::DateTime first = Prefs().GetApplicationFirstLaunchDate();
    EXPECT_EQ(Settings::GetString("ApplicationFirstLaunchDate"), "2024/3/7 9:05:07");
    Settings::SetString(engine::host::DeviceInfo::kLanguageKey, "de_DE");
    // With the clock moved on, a stored date that failed to read back under the other language
    // would be replaced by one in 2025 and be noticed.
    SetNow(2025, 1, 1);
    EXPECT_EQ(Prefs().GetApplicationFirstLaunchDate(), first);
    // Last clearing: yesterday on the first read.
    EXPECT_EQ(huegarden::dates::ToStoredText(Prefs().GetLastClearCacheDate()), "2024/12/31 12:00:00");
}

TEST_F(EconomyTest, AnUnparsableStoredValueCountsAsAbsentAndIsLogged) {
    // The capture must exist before the reads below, since it is they that log the warnings.
    testsupport::LogCapture log(engine::LogType::Warning);
    Settings::SetString("ApplicationFirstLaunchDate", "07.03.2024 09:05:07");  // another culture's form
    // The date is today's and well formed; the count is what fails, being above the 32-bit maximum
    // of 2147483647. The whole entry then counts as absent and the read gives the fresh value 3.
    Settings::SetString("NumberOfProps", "2024/5/10 8:00:00,99999999999");
    Settings::SetString("SignInData", "gestern,True,4");
    SetNow(2024, 5, 10, 12, 0, 0);
    EXPECT_EQ(huegarden::dates::ToStoredText(Prefs().GetApplicationFirstLaunchDate()), "2024/5/10 12:00:00");
    EXPECT_EQ(Prefs().GetNumberOfProps(), 3);
    // Starts at -1 so that the 0 expected below proves that the call wrote to it.
    std::int32_t lastDay = -1;
    EXPECT_FALSE(Prefs().IsSignIn(lastDay));
    EXPECT_EQ(lastDay, 0);
    EXPECT_TRUE(log.Contains("ApplicationFirstLaunchDate"));
    EXPECT_TRUE(log.Contains("NumberOfProps"));
    EXPECT_TRUE(log.Contains("SignInData"));
}

TEST_F(EconomyTest, ServerDatesReadWithOrWithoutTime) {
    const struct {
        const char* text;
        // Blanks around the text are ignored, missing seconds become 00 and a missing time becomes
        // midnight. A day that doesn't exist, such as February 30, is refused and not carried over
        // into March.
        const char* stored;  // nullptr: unreadable
    } cases[] = {{"2020/1/1 0:00:00", "2020/1/1 0:00:00"}, {"2020/1/1", "2020/1/1 0:00:00"},
                 {" 2021/12/31 23:59 \n", "2021/12/31 23:59:00"}, {"2020/2/30", nullptr}, {"2020-01-01", nullptr},
                 {"2020/1/1 25:00:00", nullptr}, {"", nullptr}, {"1/1/2020", nullptr}};
    for (const auto& c : cases) {
        auto date = huegarden::dates::Parse(c.text);
        if (c.stored) {
            // Stops the test before the empty optional would be read on the next line.
            ASSERT_TRUE(date) << c.text;
            EXPECT_EQ(huegarden::dates::ToStoredText(*date), c.stored) << c.text;
        } else {
            EXPECT_FALSE(date) << c.text;
        }
    }
}

TEST_F(EconomyTest, HintPropsRefillToThreeOnANewDay) {
    EXPECT_EQ(Prefs().GetNumberOfProps(), 3);
    EXPECT_EQ(Settings::GetString("NumberOfProps"), "2024/5/10 12:00:00,3");
    EXPECT_EQ(Prefs().UpdateNumberOfProps(-2), 1);
    EXPECT_EQ(Prefs().GetNumberOfProps(), 1);  // same day: as stored
    // Only about twelve hours have passed since the last change, but the calendar day is a new
    // one, and that is what refills the props.
    SetNow(2024, 5, 11, 0, 0, 1);
    EXPECT_EQ(Prefs().GetNumberOfProps(), 3);
    EXPECT_EQ(Prefs().UpdateNumberOfProps(4), 7);
    SetNow(2024, 5, 12);
    // The refill raises a count below three and takes nothing away: 3 plus 4 makes 7, and the next
    // day leaves it at 7.
    EXPECT_EQ(Prefs().GetNumberOfProps(), 7);
}

TEST_F(EconomyTest, VideoCountsRestartAfterMidnight) {
    Prefs().SetAddDiamondsCount(5);
    Prefs().SetAddPropsCount(9);
    EXPECT_EQ(Prefs().GetAddDiamondsCount(), 5);
    // Midnight itself already belongs to the new day, so both counts start again from zero.
    SetNow(2024, 5, 11, 0, 0, 0);
    EXPECT_EQ(Prefs().GetAddDiamondsCount(), 0);
    EXPECT_EQ(Prefs().GetAddPropsCount(), 0);
}

TEST_F(EconomyTest, CountsStopAtTheIntegerRange) {
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    Prefs().SetNumberOfDiamonds(kMax - 5);
    // The exact sum would be the maximum plus 15, so the result stays at the maximum. The next
    // call adds the minimum to the maximum, which fits and gives exactly -1.
    EXPECT_EQ(Prefs().UpdateNumberOfDiamonds(20), kMax);
    EXPECT_EQ(Prefs().UpdateNumberOfDiamonds(kMin), -1);
    Prefs().SetNumberOfDiamonds(kMin + 1);
    // The sum would be 19 below the minimum and stops there. Balances below zero are kept as they
    // are and not raised to zero.
    EXPECT_EQ(Prefs().UpdateNumberOfDiamonds(-20), kMin);
    Prefs().SetNumberOfProps(kMax);
    EXPECT_EQ(Prefs().UpdateNumberOfProps(1), kMax);
    EXPECT_EQ(huegarden::dates::SaturatingAdd(kMax, kMax), kMax);
}

TEST_F(EconomyTest, SignInStreakHoldsFor48HoursAndBreaksAfter) {
    std::int32_t lastDay = -1;
    EXPECT_FALSE(Prefs().IsSignIn(lastDay));
    EXPECT_EQ(lastDay, 0);
    // Yesterday 23:00 with streak 4; today 08:00.
    SetNow(2024, 5, 9, 23, 0, 0);
    // Written straight into the settings as date, flag and streak length, to start from a streak
    // of 4 without four sign-ins.
    Settings::SetString("SignInData", "2024/5/9 23:00:00,True,4");
    SetNow(2024, 5, 10, 8, 0, 0);
    // False means not yet signed in today, while the out parameter still reports the streak that
    // can be continued. Nine hours lie between the two times, so 4 is kept and SignIn makes it 5.
    EXPECT_FALSE(Prefs().IsSignIn(lastDay));
    EXPECT_EQ(lastDay, 4);
    EXPECT_EQ(Prefs().SignIn(), 5);
    EXPECT_TRUE(Prefs().IsSignIn(lastDay));
    EXPECT_EQ(lastDay, 5);
    // Three days later: the streak broke.
    SetNow(2024, 5, 13, 8, 0, 0);
    // From May 10 to May 13 at the same hour is 72 hours, more than the streak allows, so it reads
    // 0 and the next sign-in counts as 1.
    EXPECT_FALSE(Prefs().IsSignIn(lastDay));
    EXPECT_EQ(lastDay, 0);
    EXPECT_EQ(Prefs().SignIn(), 1);
}

TEST_F(EconomyTest, ActivityPuzzleReceiptsStopAtThree) {
    const auto start = *engine::DateTime::FromParts(2024, 5, 1);
    const auto end = *engine::DateTime::FromParts(2024, 5, 31);
    // The index counts from 0 and is -1 while nothing has been received, so the last index 3
    // stands for the fourth receipt.
    std::int32_t index = 0;
    EXPECT_FALSE(Prefs().IsReceivePuzzle(start, end, index));
    EXPECT_EQ(index, -1);
    for (int day = 0; day < 4; ++day) {
        SetNow(2024, 5, 10 + day);
        EXPECT_FALSE(Prefs().IsReceivePuzzle(start, end, index)) << day;
        // One receipt per day: on each new day the puzzle is open again, receiving it returns 0,
        // 1, 2 and 3 in turn, and afterwards that day counts as received.
        EXPECT_EQ(Prefs().ReceivePuzzle(start, end), day);
        EXPECT_TRUE(Prefs().IsReceivePuzzle(start, end, index));
    }
    EXPECT_TRUE(Settings::GetString("ActivityPuzzlesData_2024/5/1-2024/5/31").ends_with(" 12:00:00,True,3"));
    // With index 3 reached, a new day no longer opens the puzzle, and another call returns 3
    // without counting on.
    SetNow(2024, 6, 20);
    EXPECT_TRUE(Prefs().IsReceivePuzzle(start, end, index));
    EXPECT_EQ(Prefs().ReceivePuzzle(start, end), 3);
}

// The activity puzzle's completion reward is paid once per event range:
// the first completion is recorded under the range's two dates, so the
// same range never pays again, and another range, even one sharing a
// date, pays its own.
TEST_F(EconomyTest, TheActivityRewardIsFirstOncePerRange) {
    const auto may = std::make_pair(*engine::DateTime::FromParts(2024, 5, 1), *engine::DateTime::FromParts(2024, 5, 31));
    // Begins on the day the other range ends, so a key made from one date alone would confuse the
    // two.
    const auto june = std::make_pair(*engine::DateTime::FromParts(2024, 5, 31), *engine::DateTime::FromParts(2024, 6, 30));
    EXPECT_TRUE(Prefs().IsActivityPuzzleFirstDone(may.first, may.second));
    EXPECT_TRUE(Prefs().IsActivityPuzzleFirstDone(may.first, may.second)) << "asking records nothing";
    Prefs().SetActivityPuzzleFirstDone(may.first, may.second);
    EXPECT_FALSE(Prefs().IsActivityPuzzleFirstDone(may.first, may.second));
    EXPECT_TRUE(Settings::HasKey("IsActivityPuzzlesFirstDone_2024/5/1-2024/5/31"));
    // A later day of the range, or a time of day on its dates, is the same range.
    SetNow(2024, 5, 20);
    // The key holds the dates without a time, so a start at 8:30 finds the same entry.
    EXPECT_FALSE(Prefs().IsActivityPuzzleFirstDone(*engine::DateTime::FromParts(2024, 5, 1, 8, 30, 0), may.second));
    EXPECT_TRUE(Prefs().IsActivityPuzzleFirstDone(june.first, june.second));
    // Recording the first completion again changes nothing.
    Prefs().SetActivityPuzzleFirstDone(may.first, may.second);
    EXPECT_FALSE(Prefs().IsActivityPuzzleFirstDone(may.first, may.second));
    EXPECT_TRUE(Prefs().IsActivityPuzzleFirstDone(june.first, june.second));
}

TEST_F(EconomyTest, OneTimeFlagsAndTheRedDot) {
    EXPECT_TRUE(Prefs().IsAlbumShowNewIcon("Animals"));
    // Here the question itself uses up the flag: the first call answers true and the second false,
    // so the method must not be called just to look.
    EXPECT_FALSE(Prefs().IsAlbumShowNewIcon("Animals"));
    EXPECT_FALSE(Prefs().GetThemePurchased("Sea"));
    Prefs().SetThemePurchased("Sea");
    EXPECT_TRUE(Prefs().GetThemePurchased("Sea"));
    EXPECT_TRUE(Prefs().IsDiscoverButtonShowRedDot());
    Prefs().SetDiscoverButtonHideRedDot();
    // Hiding stores the current day and not a plain flag, which is why the dot is back on the
    // following day.
    EXPECT_EQ(Settings::GetString("IsDiscoverButtonShowRedDot"), "2024/5/10");
    EXPECT_FALSE(Prefs().IsDiscoverButtonShowRedDot());
    SetNow(2024, 5, 11);
    EXPECT_TRUE(Prefs().IsDiscoverButtonShowRedDot());
    // A day other than the current one, to show that the key is built from the date passed in and
    // not from the clock.
    const auto day = *engine::DateTime::FromParts(2024, 5, 3);
    EXPECT_FALSE(Prefs().IsReceiveCurrentDateFreeTextureItem(day));
    Prefs().ReceiveCurrentDateFreeTextureItem(day);
    EXPECT_TRUE(Settings::HasKey("ActivityAlbumData_2024/5/3"));
}

TEST_F(EconomyTest, DiamondBandsAtTheirEdges) {
    const struct {
        std::int32_t balance;
        const char* band;
    } cases[] = {{300, "Diam_first"}, {301, "Diam_sec"}, {700, "Diam_sec"}, {701, "Diam_thr"},
                 {1000, "Diam_thr"},  {1001, "Diam_fou"}, {-5, "Diam_first"}};
    for (const auto& c : cases) {
        // Events of the previous case must go, because neighbouring cases share a band and the
        // count below must be exactly 1.
        engine::host::Analytics::ClearForTesting();
        // Starts 10 below the balance so that the update lands on it. The band must follow the new
        // balance: 691 plus 10 is 701 and reports Diam_thr, though 691 itself lies in Diam_sec.
        Prefs().SetNumberOfDiamonds(c.balance - 10);
        EXPECT_EQ(root->UpdateNumberOfDiamonds(10), c.balance);
        EXPECT_EQ(hgtest::CountEvents("Diamonds", c.band), 1) << c.balance;
    }
}

TEST_F(EconomyTest, MusicSwitchIsOnForAFreshInstallAndStoresEachChange) {
    EXPECT_TRUE(root->GetIsAudioOn());
    // Muting first gives the switch something to undo: once the music is switched on again, the
    // source must be neither muted nor at volume 0.
    root->SetAudioMute();
    root->SetAudioSwitch();
    EXPECT_FALSE(root->GetIsAudioOn());
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Settings::GetInt("IsAudioOn", -1), 0);
    EXPECT_EQ(root->audioManager().Source()->Volume(), 0.0f);
    root->SetAudioSwitch();
    EXPECT_TRUE(root->GetIsAudioOn());
    EXPECT_EQ(Settings::GetInt("IsAudioOn", -1), 1);
    EXPECT_FALSE(root->audioManager().Source()->Mute());
    EXPECT_EQ(root->audioManager().Source()->Volume(), 1.0f);
    // A new visit reads the stored switch.
    root->SetAudioSwitch();
    engine::Destroy(&root->gameObject());
    Frames(1);
    // Asks the newly made root, since the old pointer belongs to the destroyed object.
    EXPECT_FALSE(MakeRoot()->GetIsAudioOn());
}

}  // namespace
