// The built application played twice on one data folder by its script
// option: the first start flips three settings switches, opens the help
// window and saves the feedback picture (settings_first.script); the second (daily_after_restart.script) finds
// them as they were left, then opens the daily picture window, downloads
// today's picture, plays it, comes back to the menu whose daily tile now
// shows it, and after closing the window once more the back key reaches
// the menu. The log says which picture the day chose and what opened.
//
// What was drawn is kept under TESSELKA_APP_OUTPUT_DIR/daily/ to look at.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/codec/Image.h"
#include "engine/storage/Files.h"
#include "tests/support/TestRuntime.h"
#include "tests/support/app/ScriptedPlay.h"

namespace {

namespace fs = std::filesystem;

class DailySettingsScript : public testsupport::RuntimeTest {
protected:
    // Whether the screen pixel (from the bottom left) is the primary blue.
    static bool Primary(const engine::codec::DecodedImage& image, int x, int y) {
        if (image.width != testsupport::kAppScreenWidth || image.height != testsupport::kAppScreenHeight) return false;
        return testsupport::Near(testsupport::PixelAt(image, x, y), {0x34, 0x78, 0xF6, 255}, 11);
    }
};

TEST_F(DailySettingsScript, SwitchesPersistAndTheDailyPictureDownloadsAndPlays) {
    const fs::path data = Folder() / "data";
    // Both starts keep their screenshots side by side, as the player saw them.
    const testsupport::ScriptedPlay first(Folder() / "first", data, "daily");
    const testsupport::ScriptedPlay second(Folder() / "second", data, "daily");
    EXPECT_TRUE(first.Run("settings_first.script"));
    const std::string settings = engine::storage::ReadTextFile(data / "settings.json", 1 << 20).value_or("");
    for (const char* key : {"\"vibro_right\"", "\"sounds\"", "\"loupe\""}) {
        EXPECT_NE(settings.find(key), std::string::npos) << key << " stored";
    }
    using testsupport::PageArea;
    const auto menu = first.Shot("menu.png");
    const auto before = first.Shot("settings.png");
    const auto switched = first.Shot("settings_switched.png");
    EXPECT_NE(PageArea(menu), PageArea(before)) << "the settings page opened";
    EXPECT_NE(PageArea(before), PageArea(switched)) << "the switches moved";
    const auto help = first.Shot("help.png");
    const auto feedback = first.Shot("feedback.png");
    const auto feedbackClosed = first.Shot("feedback_closed.png");
    EXPECT_NE(PageArea(help), PageArea(switched)) << "the help window opened";
    EXPECT_NE(PageArea(feedback), PageArea(switched)) << "the feedback panel opened";
    EXPECT_EQ(PageArea(feedbackClosed), PageArea(switched)) << "the help window and the panel closed";
    const auto jpeg = engine::storage::ReadFile(data / "tesselka_feedback.jpg");
    ASSERT_TRUE(jpeg && jpeg->size() > 2 && (*jpeg)[0] == 0xFF && (*jpeg)[1] == 0xD8) << "the contact picture as JPEG";

    EXPECT_TRUE(second.Run("daily_after_restart.script"));
    const std::string log = second.Log();
    EXPECT_EQ(PageArea(second.Shot("settings_restart.png")), PageArea(switched))
        << "the switches as the first start left them";

    // The day's picture: downloaded, then opened as new.
    const std::size_t chosen = log.find("Daily: the picture of ");
    ASSERT_NE(chosen, std::string::npos) << log;
    const std::size_t is = log.find(" is ", chosen);
    const std::string id = log.substr(is + 4, log.find(' ', is + 4) - is - 4);
    EXPECT_FALSE(id.empty());
    std::size_t at = chosen;
    ASSERT_TRUE(testsupport::FindInOrder(log, {"PLAY", "Library: " + id + " opens as New"}, at));
    const auto daily = second.Shot("daily.png");
    const auto downloaded = second.Shot("daily_downloaded.png");
    const auto board = second.Shot("daily_board.png");
    const auto tile = second.Shot("menu_tile.png");
    const auto closed = second.Shot("daily_closed.png");
    const auto afterBack = second.Shot("after_back.png");
    EXPECT_NE(daily.pixels, downloaded.pixels) << "the slot shows its picture";
    EXPECT_NE(downloaded.pixels, board.pixels) << "the picture opened";
    EXPECT_NE(tile.pixels, daily.pixels);
    // Today's slot button (the primary blue) stands where the library's
    // tiles are once the window has gone; the tiles themselves may still
    // be arriving, so only that spot is compared.
    EXPECT_TRUE(Primary(daily, 347, 743)) << "the slot button";
    EXPECT_FALSE(Primary(tile, 347, 743)) << "back from the board, the menu";
    EXPECT_FALSE(Primary(closed, 347, 743)) << "closed, the menu is back";
    // The menu's back action sends the application to the background.
    const std::size_t closedAt = log.find("Screenshot: daily_closed.png");
    ASSERT_NE(closedAt, std::string::npos);
    EXPECT_NE(log.find("Application paused", closedAt), std::string::npos) << "the back key after closing reached the menu";
    EXPECT_FALSE(Primary(afterBack, 347, 743));
}

}  // namespace
