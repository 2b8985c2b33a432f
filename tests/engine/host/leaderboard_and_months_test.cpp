// The desktop's leaderboard stand-in (signed-in state and the sign-in
// answer from the settings, the answer in a later frame, the screen
// counted) and the short month names by language.

#include <gtest/gtest.h>

#include "engine/host/Leaderboard.h"
#include "engine/host/MonthNames.h"
#include "engine/storage/Settings.h"
#include "tests/support/TestRuntime.h"

namespace {

using namespace engine::host;
using engine::storage::Settings;

// Sign-in state and the shown count are static, so they are reset on both sides of a test to keep
// one from reaching the next.
class LeaderboardTest : public testsupport::RuntimeTest {
protected:
    LeaderboardTest() { Leaderboard::ResetForTesting(); }
    ~LeaderboardTest() override { Leaderboard::ResetForTesting(); }
};

TEST_F(LeaderboardTest, SignInAnswersInALaterFrameFromTheSettings) {
    EXPECT_FALSE(Leaderboard::IsAuthenticated()) << "signed out by default";
    Settings::SetInt(Leaderboard::kSignedInKey, 1);
    EXPECT_TRUE(Leaderboard::IsAuthenticated());
    // Back to signed out, so that the sign-in below has to change the state itself.
    Settings::SetInt(Leaderboard::kSignedInKey, 0);

    int answers = 0;
    // Starts as true, so the false expected later can only come from the callback.
    bool answer = true;
    Leaderboard::Authenticate([&](bool ok) {
        ++answers;
        answer = ok;
    });
    EXPECT_EQ(answers, 0) << "never inside the call";
    Frames(1);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(answer) << "refused unless the settings say success";
    EXPECT_FALSE(Leaderboard::IsAuthenticated());

    // The answer is looked up from the settings, so the same call now succeeds.
    Settings::SetString(Leaderboard::kSignInAnswerKey, "success");
    Leaderboard::Authenticate([&](bool ok) {
        ++answers;
        answer = ok;
    });
    Frames(1);
    EXPECT_EQ(answers, 2);
    EXPECT_TRUE(answer);
    // The signed-in key is still 0 here; the state comes from the successful answer, not from that
    // setting.
    EXPECT_TRUE(Leaderboard::IsAuthenticated()) << "a successful sign-in lasts for the process";

    Leaderboard::ShowLeaderboardUI();
    EXPECT_EQ(Leaderboard::ShownCount(), 1);
}

TEST(MonthNames, ShortNamesByLanguage) {
    struct Case {
        int month;
        SystemLanguage language;
        const char* name;
    };
    // Months count from 1 to 12, and 0 or 13 gives an empty text instead of reading outside a
    // table. Both Chinese settings use the number with 月, and an unknown language falls back to
    // English, so month 5 is "May".
    for (const Case& c : {Case{1, SystemLanguage::English, "Jan"}, Case{12, SystemLanguage::English, "Dec"},
                          Case{1, SystemLanguage::ChineseSimplified, "1月"}, Case{10, SystemLanguage::Chinese, "10月"},
                          Case{5, SystemLanguage::Unknown, "May"}, Case{2, SystemLanguage::French, "févr."},
                          Case{0, SystemLanguage::English, ""}, Case{13, SystemLanguage::English, ""}}) {
        EXPECT_EQ(AbbreviatedMonthName(c.month, c.language), c.name) << c.month;
    }
}

}  // namespace
