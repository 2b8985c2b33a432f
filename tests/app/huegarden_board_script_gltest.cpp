// The built application plays HueGarden's coloring board by its script
// option (the scripts beside this file). huegarden_board.script: a picture
// opened from the catalog, a region filled by a tap, pinched and panned, the
// application paused, back to the catalog and the picture opened again,
// whose fill comes back from the saved progress. huegarden_board_play.script:
// a pure-vector and a colorful picture, numbers selected, a hint spent, a
// small region filled by a tap beside it and the smallest picture colored to
// completion. The screenshots are kept under TESSELKA_APP_OUTPUT_DIR/
// huegarden_board/ and huegarden_board_play/ to look at.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/codec/Image.h"
#include "engine/storage/Files.h"
#include "tests/support/TestRuntime.h"
#include "tests/support/app/ScriptedPlay.h"

namespace {

namespace fs = std::filesystem;

class HueGardenBoardScript : public testsupport::RuntimeTest {};

using testsupport::PixelFromTop;

TEST_F(HueGardenBoardScript, AFillIsSavedOnLeavingAndComesBackWhenThePictureReopens) {
    testsupport::ScriptedPlay play(Folder() / "run", Folder() / "run" / "data", "huegarden_board");
    const fs::path& data = play.Data();
    ASSERT_TRUE(play.Run("huegarden_board.script")) << ":\n" << play.Log();

    std::map<std::string, engine::codec::DecodedImage> shots;
    ASSERT_TRUE(play.ReadShots(
        {"catalog.png", "help.png", "board.png", "filled.png", "zoomed.png", "back.png", "reopened.png"}, shots));
    // The sky: grey as number 1's prompt, then filled, then filled again
    // after the reopen.
    const engine::Color32 grey{100, 100, 100, 255};
    EXPECT_EQ(PixelFromTop(shots.at("board.png"), 300, 190), grey);
    EXPECT_NE(PixelFromTop(shots.at("filled.png"), 300, 190), grey);
    EXPECT_EQ(PixelFromTop(shots.at("reopened.png"), 300, 190), PixelFromTop(shots.at("filled.png"), 300, 190));
    EXPECT_NE(shots.at("zoomed.png").pixels, shots.at("filled.png").pixels) << "the pinch did not zoom";
    // The progress record and its half-size picture were written.
    std::size_t records = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(data / "Historical" / "Json", ec)) records += entry.is_regular_file();
    EXPECT_EQ(records, 1u);
}

// The board played through a pure-vector and a colorful picture: numbers
// selected, a hint spent, regions filled (one through the touch disc), the
// smallest picture colored to completion and its catalog cell colored.
TEST_F(HueGardenBoardScript, APlayThroughAVectorAndAColorfulPictureCompletesTheSmallest) {
    testsupport::ScriptedPlay play(Folder() / "run", Folder() / "run" / "data", "huegarden_board_play");
    const fs::path& data = play.Data();
    ASSERT_TRUE(play.Run("huegarden_board_play.script")) << ":\n" << play.Log();

    const std::vector<std::string> names = {"catalog.png",       "vector_help.png",   "vector_board.png",
                                            "vector_number.png", "vector_filled.png", "vector_six.png",    "vector_hint.png",
                                            "vector_back.png",   "catalog_scrolled.png", "heart_board.png",
                                            "heart_1.png",       "heart_2.png",       "heart_3.png",
                                            "heart_done.png",    "heart_effect.png",  "heart_catalog.png"};
    std::map<std::string, engine::codec::DecodedImage> shots;
    ASSERT_TRUE(play.ReadShots(names, shots));
    // Every step changes the screen.
    for (std::size_t i = 1; i < names.size(); ++i)
        EXPECT_NE(shots.at(names[i - 1]).pixels, shots.at(names[i]).pixels) << names[i] << " shows no change";

    const engine::Color32 grey{100, 100, 100, 255};
    const engine::Color32 white{255, 255, 255, 255};
    // The goldfish bowl's table: white under number 1, grey once number 2
    // is selected, then filled with number 2's colour.
    EXPECT_EQ(PixelFromTop(shots.at("vector_board.png"), 270, 650), white);
    EXPECT_EQ(PixelFromTop(shots.at("vector_number.png"), 270, 650), grey);
    const engine::Color32 table = PixelFromTop(shots.at("vector_filled.png"), 270, 650);
    EXPECT_NE(table, grey);
    EXPECT_NE(table, white);
    // The little heart: the background grey, then filled; the shine grey
    // as the last number's prompt, filled by the tap beside it.
    EXPECT_EQ(PixelFromTop(shots.at("heart_board.png"), 92, 640), grey);
    EXPECT_NE(PixelFromTop(shots.at("heart_1.png"), 92, 640), grey);
    EXPECT_EQ(PixelFromTop(shots.at("heart_3.png"), 219, 390), grey);
    EXPECT_NE(PixelFromTop(shots.at("heart_done.png"), 219, 390), grey);
    // The completion effect: its pieces fly over the plain strip under the
    // board, where the last fill's screen shows only the page.
    {
        const auto& done = shots.at("heart_done.png");
        const auto& effect = shots.at("heart_effect.png");
        int changed = 0;
        for (int y = 700; y < done.height; ++y)
            for (int x = 0; x < done.width; ++x) changed += PixelFromTop(done, x, y) != PixelFromTop(effect, x, y);
        EXPECT_GT(changed, 1000) << "no completion effect under the board";
    }
    // Back on the catalog the heart's cell shows the colored picture: the
    // inner heart, white line art before, pink after.
    EXPECT_EQ(PixelFromTop(shots.at("catalog_scrolled.png"), 140, 760), white);
    const engine::Color32 cell = PixelFromTop(shots.at("heart_catalog.png"), 140, 760);
    EXPECT_GT(static_cast<int>(cell.r), static_cast<int>(cell.g) + 40) << "the cell is not colored";

    // The saved progress: the bowl with its one fill, the heart complete.
    std::map<std::string, std::string> records;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(data / "Historical" / "Json", ec)) {
        const auto text = engine::storage::ReadTextFile(entry.path());
        ASSERT_TRUE(text.has_value());
        for (const char* picture : {"goldfish_bowl", "little_heart"})
            if (text->find(std::string("\"TextureInfoName\":\"") + picture + "\"") != std::string::npos)
                records[picture] = *text;
    }
    ASSERT_EQ(records.size(), 2u);
    EXPECT_NE(records["goldfish_bowl"].find("\"ColoringProgress\":\"5%\""), std::string::npos) << records["goldfish_bowl"];
    EXPECT_NE(records["goldfish_bowl"].find("\"IsPureVector\":true"), std::string::npos);
    EXPECT_NE(records["little_heart"].find("\"ColoringProgress\":\"100%\""), std::string::npos) << records["little_heart"];
    EXPECT_NE(records["little_heart"].find("\"IsColorful\":true"), std::string::npos);
    // The hint was spent: two of the day's three are left.
    const auto settings = engine::storage::ReadTextFile(data / "settings.json");
    ASSERT_TRUE(settings.has_value());
    const std::size_t props = settings->find("\"NumberOfProps\"");
    ASSERT_NE(props, std::string::npos);
    const std::size_t end = settings->find('"', settings->find("\"s\":\"", props) + 5);
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(settings->substr(end - 2, 2), ",2") << settings->substr(props, end - props + 1);
}

}  // namespace
