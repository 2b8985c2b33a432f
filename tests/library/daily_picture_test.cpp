// The daily picture on a set clock with the library's fake services: the
// day's identity and picture, the rotation of the stored slot records
// (across a year's end, after gaps, with a record that does not read),
// the slot texts, downloading and playing a slot, the main menu's tile,
// an empty catalog, a save that cannot be read, closing the window and
// the back key after it, the leaderboard's sign-in, and a keeper of the
// best time that is destroyed.

#include <gtest/gtest.h>

#include "engine/host/DeviceInfo.h"
#include "engine/host/Leaderboard.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/settings/StoredSettingsWrapper.h"
#include "src/library/DailyArtWindow.h"
#include "src/library/DailyTemplates.h"
#include "src/library/GetNameScript.h"
#include "src/library/ImagePreview.h"
#include "src/library/LeaderboardScript.h"
#include "src/library/LevelProgressControl.h"
#include "src/library/MainMenu.h"
#include "src/ui/WindowManager.h"
#include "src/ui/WindowTemplateLoader.h"
#include "tests/library/library_fakes.h"
#include "tests/support/TestRuntime.h"

namespace {

using namespace tesselka;
using namespace librarytest;
using engine::DateTime;
using engine::storage::Settings;

// Runs the daily picture window, its logic and the main menu's tile against fake services, on a
// clock each test can set. The first tests call the static identity and record functions directly,
// while the fixture builds a menu scene for the rest. In those, opening the window applies the
// stored records, a slot press asks the fake services for a picture, and the test answers that
// request by hand. Settings, the clock and the LevelProgressControl keeper are shared by the
// window and the menu, so a test has to put its values in place before the call that reads them.
DateTime Utc(int year, int month, int day, int hour = 12, int minute = 0) {
    return *DateTime::FromParts(year, month, day, hour, minute, 0, engine::DateTimeKind::Utc);
}

// The day turns at 08:00 UTC, and the offset then moves whole days. With 1 January 2026 12:00 UTC
// and offset -1, the local time is 04:00 on 1 January, one day back is 31 December, and the result
// is 365-2025.
TEST(DailyIdentity, DayOfYearAndYearAtUtcMinusEight) {
    struct Case {
        DateTime utc;
        int offset;
        const char* identity;
    };
    for (const Case& c : {Case{Utc(2026, 1, 5, 7, 59), 0, "004-2026"}, Case{Utc(2026, 1, 5, 8, 0), 0, "005-2026"},
                          Case{Utc(2024, 12, 31), 0, "366-2024"}, Case{Utc(2026, 1, 1), -1, "365-2025"},
                          Case{Utc(2025, 1, 1), -2, "365-2024"}, Case{Utc(2026, 1, 1, 3, 0), 0, "365-2025"}}) {
        EXPECT_EQ(GetNameScript::DailyIdentityAt(c.utc, c.offset), c.identity) << c.utc.ToStoredText() << " " << c.offset;
    }
}

// The index depends on both the identity and the catalog's size, so changing the size changes
// which picture a day gets. The expected numbers pin the mapping; a different result would give
// players another picture for the same day.
TEST(DailyIdentity, PictureIndexOfTheDay) {
    EXPECT_EQ(GetNameScript::GetIdentifyIndex("001-2026", 500), 10u);
    EXPECT_EQ(GetNameScript::GetIdentifyIndex("005-2026", 500), 114u);
    EXPECT_EQ(GetNameScript::GetIdentifyIndex("005-2026", 1), 0u);
    EXPECT_EQ(GetNameScript::GetIdentifyIndex("005-2026", 0), std::nullopt) << "no pictures, no daily picture";
}

// Subtracting day numbers gives the gap in days that the rotation of records needs, also across a
// year's end, where 001 minus 366 would mislead.
TEST(DailyIdentity, DayNumbersCountCalendarDays) {
    const auto day = [](const char* text) { return GetNameScript::DayNumber(text); };
    ASSERT_TRUE(day("366-2024") && day("001-2025"));
    EXPECT_EQ(*day("001-2025") - *day("366-2024"), 1) << "31 December to 1 January is one day";
    EXPECT_EQ(*day("001-2025") - *day("364-2024"), 3);
    EXPECT_EQ(*day("005-2026-99"), *day("005-2026")) << "a record starts with its identity";
    // The day needs three digits, the year four, and the day must exist in that year: 366-2025
    // fails because 2025 is no leap year. After the identity only a dash may follow, so 005-2026x
    // fails where 005-2026-99 reads.
    for (const char* bad : {"", "nodata", "366-2025", "000-2026", "5-2026", "005-26", "abc-2026", "005-2026x"}) {
        EXPECT_EQ(day(bad), std::nullopt) << bad;
    }
    EXPECT_EQ(GetNameScript::RecordStars("005-2026-99"), 99);
    EXPECT_EQ(GetNameScript::RecordStars("005-2026"), std::nullopt);
    EXPECT_EQ(GetNameScript::RecordStars("005-2026-"), std::nullopt);
}

// Noon UTC on 5 January 2026 is 04:00 at UTC-8, so unless a test moves the clock today is
// 005-2026, yesterday 004-2026 and the day before 003-2026.
class DailyTest : public testsupport::RuntimeTest {
protected:
    DailyTest() : m_scope(services) {
        Settings::SetString(engine::host::DeviceInfo::kLanguageKey, "en_US");
        // The leaderboard's state is static and outlives a test, so it is reset here and again in
        // the destructor; otherwise sign-ins and shown counts would carry over.
        engine::host::Leaderboard::ResetForTesting();
        engine::Input::Install(Rt());
        MainMenu::FirstOpen = false;
        SetClock(Utc(2026, 1, 5));
        // With no answer set in advance, picture requests stay in the pending list until a test
        // calls Answer, which lets it look at the slot while it waits.
        services.answerAtOnce.reset();
        services.catalog = Catalog(500);
        library_templates::RegisterDailyTemplates();
        engine::GameObject::Create("WindowTemplateLoader")->AddComponentWith<WindowTemplateLoader>(
            [](WindowTemplateLoader& l) { l.windows = WindowTemplateLoader::TesselkaWindowTemplates(); });
        engine::GameObject::Create("LevelProgressControl")->AddComponent<LevelProgressControl>();
        BuildMenuScene({ImageTheme::Animal});
    }
    ~DailyTest() override { engine::host::Leaderboard::ResetForTesting(); }

    // Each picture's id carries its index, so index 114 of the day is the picture p114 and tests
    // can go from an identity to a request.
    static std::shared_ptr<ImagesInfo> Catalog(int count, bool voxels = false) {
        auto catalog = std::make_shared<ImagesInfo>();
        for (int i = 0; i < count; ++i) catalog->Add(Picture("p" + std::to_string(i), ImageTheme::Animal, voxels));
        return catalog;
    }
    static void SetClock(DateTime utc) { engine::Time::clock().SetUtcNow(utc); }

    MainMenu* OpenMenu() {
        auto* m = dynamic_cast<MainMenu*>(WindowManager::Instance()->OpenMainMenu());
        m->Init(MainMenuPage::Library);
        Frames(2);
        return m;
    }
    // Opens the menu only when the test has not done so. A test that replaces the catalog or
    // stores flags before its first call here therefore has them in place when the menu is built.
    // The ten frames let the window open before its instance is read.
    GetNameScript* OpenDaily() {
        if (!menu) menu = OpenMenu();
        menu->OpenDailyArt();
        Frames(10);
        return GetNameScript::Instance();
    }
    // A missing button or label gives "(none)", so the comparison fails with a readable message
    // instead of a null access.
    static std::string ButtonText(engine::ui::Button* button) {
        auto* text = button ? button->gameObject().GetComponentInChildren<engine::ui::Text>(true) : nullptr;
        return text ? text->GetText() : "(none)";
    }
    // The daily window's requests (the library's tiles ask for theirs too).
    std::vector<std::string> DailyRequests(const std::string& id) const {
        std::vector<std::string> found;
        for (const auto& request : services.pending) {
            if (request.id == id) found.push_back(request.id);
        }
        return found;
    }
    static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->ActiveSelf(); }
    // Press and release each get a frame of their own, so the key is up again before a later press
    // in the same test.
    void PressBack() {
        engine::Input::QueueKey(engine::KeyCode::Escape, true);
        Frames(1);
        engine::Input::QueueKey(engine::KeyCode::Escape, false);
        Frames(1);
    }

    FakeServices services;
    MainMenu* menu = nullptr;

private:
    // Declared after services, so it is built once the fakes exist and destroyed before them.
    ServicesScope m_scope;
};

// The gap between the stored day and today decides where each record goes. A gap of 1 moves both
// newer records down one slot; a gap of 2 moves 003-2026-5 from today to the day before yesterday
// and starts yesterday afresh; 3 or more, or a stored day in the future, starts all three afresh.
// A fresh record carries 99.
TEST_F(DailyTest, RotationOfTheStoredRecords) {
    // Today 5 January 2026 (005-2026), yesterday 004, the day before 003.
    struct Case {
        const char* name;
        DateTime now;
        const char* today;
        const char* yesterday;
        const char* ereyesterday;
        const char* wantToday;
        const char* wantYesterday;
        const char* wantEreyesterday;
        bool bestWritten;
    };
    // In the last case the day reads but the stars do not: only today's record is replaced, the
    // others stay, and the best time is not written because the day has not changed.
    const Case cases[] = {
        {"same day", Utc(2026, 1, 5), "005-2026-99", "004-2026-7", "003-2026-8", "005-2026-99", "004-2026-7", "003-2026-8", false},
        {"next day", Utc(2026, 1, 5), "004-2026-5", "003-2026-6", "002-2026-7", "005-2026-99", "004-2026-5", "003-2026-6", true},
        {"two days", Utc(2026, 1, 5), "003-2026-5", "002-2026-6", "001-2026-7", "005-2026-99", "004-2026-99", "003-2026-5", true},
        {"five days", Utc(2026, 1, 5), "365-2025-5", "364-2025-6", "363-2025-7", "005-2026-99", "004-2026-99", "003-2026-99", true},
        {"a day back", Utc(2026, 1, 5), "006-2026-5", "005-2026-6", "004-2026-7", "005-2026-99", "004-2026-99", "003-2026-99", true},
        {"across the year", Utc(2025, 1, 1), "366-2024-5", "365-2024-6", "364-2024-7", "001-2025-99", "366-2024-5", "365-2024-6", true},
        {"three across the year", Utc(2025, 1, 1), "364-2024-5", "363-2024-6", "362-2024-7", "001-2025-99", "366-2024-99", "365-2024-99", true},
        {"unreadable today", Utc(2026, 1, 5), "005-2026-x", "004-2026-7", "003-2026-8", "005-2026-99", "004-2026-7", "003-2026-8", false},
    };
    menu = OpenMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetClock(c.now);
        Settings::SetString(GetNameScript::kTodayKey, c.today);
        Settings::SetString(GetNameScript::kYesterdayKey, c.yesterday);
        Settings::SetString(GetNameScript::kEreyesterdayKey, c.ereyesterday);
        // Removed before every case, so that finding the key afterwards proves this opening wrote
        // it and not an earlier one.
        Settings::DeleteKey(LevelProgressControl::kPersonalBestKey);
        GetNameScript* daily = OpenDaily();
        ASSERT_NE(daily, nullptr);
        EXPECT_EQ(Settings::GetString(GetNameScript::kTodayKey), c.wantToday);
        EXPECT_EQ(Settings::GetString(GetNameScript::kYesterdayKey), c.wantYesterday);
        EXPECT_EQ(Settings::GetString(GetNameScript::kEreyesterdayKey), c.wantEreyesterday);
        EXPECT_EQ(Settings::HasKey(LevelProgressControl::kPersonalBestKey), c.bestWritten);
        if (c.bestWritten) {
            // A new day starts with a best time of 600 seconds, shown elsewhere as 10:00.
            EXPECT_EQ(Settings::GetInt(LevelProgressControl::kPersonalBestKey), 600);
        }
        // The window must be closed before the next case, since the records are rotated when it
        // opens.
        daily->gameObject().GetComponent<DailyArtWindow>()->CloseWindow();
        Frames(10);
    }
}

TEST_F(DailyTest, SlotsShowTheirVerbDateAndTheBestTime) {
    StoredSettingsWrapper::SetBool("Daily-004-2026", true);
    menu = OpenMenu();
    // The next day starts at 08:00 UTC, 19 hours, 59 minutes and 30 seconds away. The half minute
    // keeps the countdown at 19:59 while the few frames run, clear of a change of minute.
    SetClock(Utc(2026, 1, 5).AddSeconds(30.0));
    GetNameScript* daily = OpenDaily();
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(ButtonText(daily->todayButton.Get()), "Download Jan 05");
    EXPECT_EQ(ButtonText(daily->yesterdayButton.Get()), "Play Jan 04") << "downloaded yesterday";
    EXPECT_EQ(ButtonText(daily->ereyesterdayButton.Get()), "Download Jan 03");
    EXPECT_EQ(daily->dateNumTodayText->GetText(), "05");
    EXPECT_FALSE(daily->puzzleReadyTodayImg->Enabled()) << "no icon before the download";
    EXPECT_EQ(daily->bestTimeText->GetText(), "Today's Personal Best Time is 10:00");
    EXPECT_EQ(daily->rolloverTimeText->GetText(), "New Daily Puzzle in 19:59");
    EXPECT_FALSE(Shown(daily->dlSpinner));
    EXPECT_EQ(menu->bestTimeText->GetText(), "10:00");
}

TEST_F(DailyTest, DownloadThenPlayTodaysPicture) {
    GetNameScript* daily = OpenDaily();
    // The argument is the day offset, 0 for today and -1 for yesterday. The same call downloads a
    // slot that is not yet downloaded and plays one that is, so the second press below opens the
    // picture.
    daily->PressDownloadorPlay(0);
    EXPECT_TRUE(Shown(daily->dlSpinner));
    EXPECT_EQ(DailyRequests("p114").size(), 1u) << "005-2026 among 500 pictures";
    auto texture = SolidTexture(6, 6);
    ASSERT_TRUE(services.Answer("p114", true, texture));
    // No frame runs between the answer and these checks: the label, the indicator, the stored flag
    // and the icon all change within the answer's handler.
    EXPECT_EQ(ButtonText(daily->todayButton.Get()), "Play Jan 05");
    EXPECT_FALSE(Shown(daily->dlSpinner));
    EXPECT_TRUE(StoredSettingsWrapper::GetBool("Daily-005-2026"));
    ASSERT_TRUE(daily->puzzleReadyTodayImg->Enabled());
    EXPECT_EQ(daily->puzzleReadyTodayImg->GetSprite()->texture(), texture);
    EXPECT_EQ(daily->puzzleReadyTodayImg->GetMaterial(), daily->grayMaterial.get()) << "drawn grey";

    // The menu's tile fills with the same picture and opens it.
    ImagePreview* tile = menu->todayArt.Get();
    ASSERT_TRUE(tile->Picture());
    EXPECT_EQ(tile->Picture()->Id, "p114");
    EXPECT_TRUE(static_cast<bool>(tile->OnClick));

    daily->PressDownloadorPlay(0);
    ASSERT_EQ(services.opened.size(), 1u);
    ASSERT_TRUE(services.opened[0].picture);
    EXPECT_EQ(services.opened[0].picture->Id, "p114");
    EXPECT_EQ(services.opened[0].openType, ImageOpenType::New);
    // Playing also records which day is being played, both in the settings and on the keeper,
    // using the bare identity without stars.
    EXPECT_EQ(Settings::GetString(GetNameScript::kDataFileKey), "005-2026");
    EXPECT_EQ(LevelProgressControl::control->puzzleSrcType, LevelProgressControl::PuzzleSourceType::PUZZLE_DAILY);
    EXPECT_EQ(LevelProgressControl::control->puzzleBasename, "005-2026");
}

// The keeper is held weakly: once it is destroyed it reads as absent at
// once, the best time comes from the store again, and the keeper made on
// the next visit is the keeper rather than a copy that removes itself.
TEST_F(DailyTest, ADestroyedKeeperReadsAsAbsentAndTheNextOneIsKept) {
    menu = OpenMenu();
    LevelProgressControl* first = LevelProgressControl::control.Get();
    ASSERT_NE(first, nullptr);
    // Only the live keeper holds 123 seconds, not the store, so 02:03 shows that the menu prefers
    // the keeper. Once it is gone, the same refresh must give 10:00.
    first->dailyTodayPersonalBest = 123.0f;
    menu->RefreshTodayArt();
    EXPECT_EQ(menu->bestTimeText->GetText(), "02:03");

    engine::Destroy(&first->gameObject());
    EXPECT_EQ(LevelProgressControl::control.Get(), nullptr);
    menu->RefreshTodayArt();
    EXPECT_EQ(menu->bestTimeText->GetText(), "10:00") << "the destroyed keeper's time was read";
    GetNameScript* daily = OpenDaily();
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->bestTimeText->GetText(), "Today's Personal Best Time is 10:00");

    // Stored after the window was opened, because opening it on a new day writes 600 to this key,
    // and before the new keeper is made, because that keeper takes its time from here: 75 seconds,
    // or 01:15.
    Settings::SetInt(LevelProgressControl::kPersonalBestKey, 75);
    // Held as a Ref so that, had the new keeper removed itself during the frame below, the check
    // would read it as absent rather than follow a dangling pointer.
    engine::Ref<LevelProgressControl> second(
        engine::GameObject::Create("LevelProgressControl")->AddComponent<LevelProgressControl>());
    Frames(1);
    ASSERT_TRUE(second) << "the new keeper removed itself as a copy of the destroyed one";
    EXPECT_EQ(LevelProgressControl::control.Get(), second.Get());
    EXPECT_EQ(second->dailyTodayPersonalBest, 75.0f);
    menu->RefreshTodayArt();
    EXPECT_EQ(menu->bestTimeText->GetText(), "01:15");
}

// A failed answer changes nothing in the slot: the flag stays unset, so the label still offers the
// download, and the indicator keeps showing.
TEST_F(DailyTest, AFailedDownloadLeavesTheSlotWaiting) {
    GetNameScript* daily = OpenDaily();
    daily->PressDownloadorPlay(-1);
    const std::string yesterday = "p" + std::to_string(*GetNameScript::GetIdentifyIndex("004-2026", 500));
    ASSERT_TRUE(services.Answer(yesterday, false, nullptr));
    EXPECT_EQ(ButtonText(daily->yesterdayButton.Get()), "Download Jan 04");
    EXPECT_TRUE(Shown(daily->dlSpinner));
    EXPECT_FALSE(StoredSettingsWrapper::GetBool("Daily-004-2026"));
}

TEST_F(DailyTest, AnEmptyCatalogHasNoDailyPicture) {
    // Replaced before OpenDaily builds the menu. With no pictures there is no index for the day,
    // so the press shows the indicator but sends no request.
    services.catalog = Catalog(0);
    GetNameScript* daily = OpenDaily();
    daily->PressDownloadorPlay(0);
    Frames(2);
    EXPECT_EQ(services.imageRequests, 0);
    EXPECT_TRUE(Shown(daily->dlSpinner)) << "the indicator stays";
    EXPECT_EQ(ButtonText(daily->todayButton.Get()), "Download Jan 05");
    EXPECT_FALSE(StoredSettingsWrapper::GetBool("Daily-005-2026"));

    // Downloaded with a catalog that has since lost its pictures.
    StoredSettingsWrapper::SetBool("Daily-005-2026", true);
    daily->PressDownloadorPlay(0);
    EXPECT_TRUE(services.opened.empty()) << "Play opens nothing";
    menu->RefreshTodayArt();
    EXPECT_FALSE(menu->todayArt->Picture()) << "the tile stays empty";
    EXPECT_FALSE(static_cast<bool>(menu->todayArt->OnClick));
}

TEST_F(DailyTest, AVoxelPictureWhoseSaveCannotBeReadIsAskedFor) {
    services.catalog = Catalog(500, true);
    // The last save names a record that works does not hold, so there is no preview to paint from
    // and the slot falls back to requesting the picture itself.
    services.lastSave["p114"] = "gone";  // no such record
    GetNameScript* daily = OpenDaily();
    daily->PressDownloadorPlay(0);
    ASSERT_EQ(DailyRequests("p114").size(), 1u) << "the picture is requested";
    EXPECT_EQ(ButtonText(daily->todayButton.Get()), "Download Jan 05") << "waiting for the picture";
    auto texture = SolidTexture(6, 6);
    ASSERT_TRUE(services.Answer("p114", true, texture));
    Frames(2);
    ASSERT_TRUE(daily->puzzleReadyTodayImg->GetSprite());
    EXPECT_EQ(daily->puzzleReadyTodayImg->GetSprite()->texture(), texture) << "shown unpainted";
    EXPECT_EQ(ButtonText(daily->todayButton.Get()), "Play Jan 05");

    // A readable save paints the icon with its preview.
    StoredSettingsWrapper::SetBool("Daily-004-2026", false);
    const std::string yesterday = "p" + std::to_string(*GetNameScript::GetIdentifyIndex("004-2026", 500));
    services.lastSave[yesterday] = "kept";
    // The preview is 5 wide while the answered texture above is 6, so the width checked below
    // tells which of the two the icon shows.
    services.works["kept"] = Work(Picture("x", ImageTheme::Animal, true), false, 5, 5);
    daily->PressDownloadorPlay(-1);
    Frames(2);
    EXPECT_TRUE(DailyRequests(yesterday).empty()) << "a voxel work's preview stands for its picture";
    ASSERT_TRUE(daily->puzzleReadyYesterdayImg->GetSprite());
    EXPECT_EQ(daily->puzzleReadyYesterdayImg->GetSprite()->texture()->Width(), 5);
}

TEST_F(DailyTest, ClosingLeavesTheWindowListSoBackReachesTheMenu) {
    GetNameScript* daily = OpenDaily();
    auto* window = daily->gameObject().GetComponent<DailyArtWindow>();
    window->CloseWindow();
    Frames(10);
    // Closing deactivates the window but keeps the object, which is why the same pointer can be
    // checked again after the second opening.
    EXPECT_FALSE(window->gameObject().ActiveSelf());
    const auto open = WindowManager::Instance()->OpenedWindows();
    EXPECT_EQ(std::count(open.begin(), open.end(), static_cast<BaseWindow*>(window)), 0);
    PressBack();
    EXPECT_EQ(services.minimizes, 1) << "the back key reaches the menu";

    // Opened again, the back key closes it (and only it).
    OpenDaily();
    PressBack();
    Frames(10);
    EXPECT_FALSE(window->gameObject().ActiveSelf());
    // Still 1 from the first press: the window used up this one, and the menu did not minimize
    // again.
    EXPECT_EQ(services.minimizes, 1);
}

TEST_F(DailyTest, LeaderboardSignsInFirstAndShowsOnlyWhenSignedIn) {
    using engine::host::Leaderboard;
    GetNameScript* daily = OpenDaily();
    LeaderboardScript* leaderboard = daily->leaderBoardScript.Get();
    ASSERT_NE(leaderboard, nullptr);

    Settings::SetString(Leaderboard::kSignInAnswerKey, "fail");
    leaderboard->ShowLeaderboards();
    Frames(2);
    EXPECT_EQ(Leaderboard::ShownCount(), 0) << "a refused sign-in shows nothing";

    Settings::SetString(Leaderboard::kSignInAnswerKey, "success");
    daily->PressShowLeaderboardButton();
    // Checked before any frame runs: the sign-in answer arrives in a later frame, and the board is
    // shown only then. Once signed in, the next call raises the count at once.
    EXPECT_EQ(Leaderboard::ShownCount(), 0) << "signs in first";
    Frames(2);
    EXPECT_EQ(Leaderboard::ShownCount(), 1);
    leaderboard->ShowLeaderboards();
    EXPECT_EQ(Leaderboard::ShownCount(), 2) << "signed in: shown at once";
}

}  // namespace
