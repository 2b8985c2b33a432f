// The built application played twice on one data folder by its script
// option: the first start flips three settings switches, opens the help
// window and saves the feedback picture (settings_first.script); the second (daily_after_restart.script) finds
// them as they were left, then opens the daily picture window, downloads
// today's picture, plays it, comes back to the menu whose daily tile now
// shows it, and after closing the window once more the back key reaches
// the menu. The log says which picture the day chose and what opened.
//
// What was drawn is kept under TESSELKA_APP_OUTPUT_DIR/daily/ to look at.

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/codec/Image.h"
#include "engine/storage/Files.h"
#include "tests/support/TestRuntime.h"

namespace {

namespace fs = std::filesystem;

class DailySettingsScript : public testsupport::RuntimeTest {
protected:
    // Runs one script; its log text.
    std::string Play(const char* scriptName, const fs::path& run, const fs::path& data) {
        fs::create_directories(run);
        const fs::path script = fs::path(TESSELKA_APP_SCRIPTS_DIR) / scriptName;
        const fs::path logFile = run / "log.txt";
        const std::string command = "cd '" + run.string() + "' && '" + TESSELKA_EXECUTABLE + "' --headless --script '" +
                                    script.string() + "' --data-dir '" + data.string() + "' >'" + logFile.string() +
                                    "' 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << scriptName << " failed (status " << status << "); its log is " << logFile;
        return engine::storage::ReadTextFile(logFile, 64 * 1024 * 1024).value_or("");
    }
    engine::codec::DecodedImage Shot(const fs::path& run, const std::string& name) {
        const fs::path kept = fs::path(TESSELKA_APP_OUTPUT_DIR) / "daily";
        fs::create_directories(kept);
        const auto bytes = engine::storage::ReadFile(run / name);
        EXPECT_TRUE(bytes.has_value()) << "no screenshot " << name;
        if (!bytes) return {};
        EXPECT_TRUE(engine::storage::WriteFileAtomic(kept / name, *bytes));
        auto image = engine::codec::DecodeImage(*bytes);
        EXPECT_TRUE(image && image->width == 540 && image->height == 960) << name;
        return image ? std::move(*image) : engine::codec::DecodedImage{};
    }
    // Whether the screen pixel (from the bottom left) is the primary blue.
    static bool Primary(const engine::codec::DecodedImage& image, int x, int y) {
        if (image.width != 540 || image.height != 960) return false;
        const engine::Color32 p = image.pixels[static_cast<std::size_t>(x + y * 540)];
        const auto near = [](int a, int b) { return a - b < 12 && b - a < 12; };
        return near(p.r, 0x34) && near(p.g, 0x78) && near(p.b, 0xF6);
    }
    // The rows between the top bar and the tab bar (the top bar's
    // countdown moves with the wall clock).
    static std::vector<engine::Color32> Page(const engine::codec::DecodedImage& image) {
        std::vector<engine::Color32> rows;
        if (image.width != 540 || image.height != 960) return rows;
        for (int y = 80; y < 880; ++y) {
            for (int x = 0; x < 540; ++x) rows.push_back(image.pixels[static_cast<std::size_t>(x + y * 540)]);
        }
        return rows;
    }
};

TEST_F(DailySettingsScript, SwitchesPersistAndTheDailyPictureDownloadsAndPlays) {
    const fs::path data = Folder() / "data";
    fs::create_directories(data);
    Play("settings_first.script", Folder() / "first", data);
    const std::string settings = engine::storage::ReadTextFile(data / "settings.json", 1 << 20).value_or("");
    for (const char* key : {"\"vibro_right\"", "\"sounds\"", "\"loupe\""}) {
        EXPECT_NE(settings.find(key), std::string::npos) << key << " stored";
    }
    const auto menu = Shot(Folder() / "first", "menu.png");
    const auto before = Shot(Folder() / "first", "settings.png");
    const auto switched = Shot(Folder() / "first", "settings_switched.png");
    EXPECT_NE(Page(menu), Page(before)) << "the settings page opened";
    EXPECT_NE(Page(before), Page(switched)) << "the switches moved";
    const auto help = Shot(Folder() / "first", "help.png");
    const auto feedback = Shot(Folder() / "first", "feedback.png");
    const auto feedbackClosed = Shot(Folder() / "first", "feedback_closed.png");
    EXPECT_NE(Page(help), Page(switched)) << "the help window opened";
    EXPECT_NE(Page(feedback), Page(switched)) << "the feedback panel opened";
    EXPECT_EQ(Page(feedbackClosed), Page(switched)) << "the help window and the panel closed";
    const auto jpeg = engine::storage::ReadFile(data / "tesselka_feedback.jpg");
    ASSERT_TRUE(jpeg && jpeg->size() > 2 && (*jpeg)[0] == 0xFF && (*jpeg)[1] == 0xD8) << "the contact picture as JPEG";

    const std::string log = Play("daily_after_restart.script", Folder() / "second", data);
    const fs::path second = Folder() / "second";
    EXPECT_EQ(Page(Shot(second, "settings_restart.png")), Page(switched)) << "the switches as the first start left them";

    // The day's picture: downloaded, then opened as new.
    const std::size_t chosen = log.find("Daily: the picture of ");
    ASSERT_NE(chosen, std::string::npos) << log;
    const std::size_t is = log.find(" is ", chosen);
    const std::string id = log.substr(is + 4, log.find(' ', is + 4) - is - 4);
    EXPECT_FALSE(id.empty());
    std::size_t at = chosen;
    for (const std::string& line : {std::string("PLAY"), "Library: " + id + " opens as New"}) {
        const std::size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << "\"" << line << "\" after offset " << at;
        at = found + 1;
    }
    const auto daily = Shot(second, "daily.png");
    const auto downloaded = Shot(second, "daily_downloaded.png");
    const auto board = Shot(second, "daily_board.png");
    const auto tile = Shot(second, "menu_tile.png");
    const auto closed = Shot(second, "daily_closed.png");
    const auto afterBack = Shot(second, "after_back.png");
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
