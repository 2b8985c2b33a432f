// The built application played by its own script option through a whole
// visit to the 2D workbook (tests/app/workbook_play.script), on a fresh data
// folder with the loupe on: from the library grid it opens the three-colour
// sunny_hill, paints right and wrong, pans and zooms, brushes with the loupe,
// uses the bomb, the lasso, the bulb and the brush switch, waits for the
// autosave, goes away and back, returns to the library, continues the work
// where it stopped, completes it with the lasso and replays it. Then the
// saved work is checked: one record in the index, its painting log of
// well-formed steps covering every cell, and one completion counted.
//
// What was drawn is kept under TESSELKA_APP_OUTPUT_DIR/workbook_play/.

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/codec/Image.h"
#include "engine/storage/Files.h"
#include "tests/support/TestRuntime.h"
#include "tests/support/app/ScriptedPlay.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSide = 16;

// How many pixels of a screenshot have exactly this colour.
std::size_t Count(const engine::codec::DecodedImage& image, engine::Color32 colour) {
    std::size_t n = 0;
    for (const engine::Color32 c : image.pixels) n += c.r == colour.r && c.g == colour.g && c.b == colour.b;
    return n;
}

class WorkbookPlay : public testsupport::RuntimeTest {};

TEST_F(WorkbookPlay, AWholeVisitPaintsSavesContinuesCompletesAndReplays) {
    testsupport::ScriptedPlay play(Folder() / "run", Folder() / "run" / "data", "workbook_play");
    const fs::path& data = play.Data();
    ASSERT_TRUE(testsupport::SeedSettings(data, R"("loupe":{"s":"1"},)" + std::string(testsupport::kSeenTutorial)));
    ASSERT_TRUE(play.Run("workbook_play.script"));

    const auto opened = play.Shot("opened.png");
    const auto painted = play.Shot("painted.png");
    const auto zoomed = play.Shot("zoomed.png");
    const auto brush = play.Shot("brush.png");
    const auto tools = play.Shot("tools.png");
    const auto libraryAgain = play.Shot("library_again.png");
    const auto reopened = play.Shot("reopened.png");
    const auto plate = play.Shot("plate.png");
    const auto replay = play.Shot("replay.png");
    ASSERT_FALSE(HasFailure());
    // Each step shows something new on the screen.
    EXPECT_NE(painted.pixels, opened.pixels) << "the taps painted";
    EXPECT_NE(zoomed.pixels, painted.pixels) << "the pinch and the wheel zoomed";
    EXPECT_NE(tools.pixels, brush.pixels);
    EXPECT_NE(libraryAgain.pixels, tools.pixels) << "back in the library";
    EXPECT_NE(plate.pixels, reopened.pixels) << "the plate shows";
    EXPECT_NE(replay.pixels, plate.pixels) << "the replay paints over the board";
    // The loupe's frame (the theme's primary colour) stands beside the brushing finger.
    EXPECT_GT(Count(brush, {0x34, 0x78, 0xF6, 255}), Count(opened, {0x34, 0x78, 0xF6, 255}) + 1000);
    // The continued work shows the paint of the first visit: the sun's yellow.
    const engine::Color32 sun = testsupport::PixelAt(tools, 422, 723);
    EXPECT_EQ(testsupport::PixelAt(reopened, 422, 723), sun);

    // One record: both visits wrote into it.
    const fs::path worked = data / "Worked";
    std::vector<fs::path> records, logs;
    for (const auto& entry : fs::directory_iterator(worked)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".dat")) records.push_back(entry.path());
        if (name.ends_with(".dat.his")) logs.push_back(entry.path());
    }
    ASSERT_EQ(records.size(), 1u);
    ASSERT_EQ(logs.size(), 1u);
    const auto index = engine::storage::ReadFile(worked / "swl.swl");
    ASSERT_TRUE(index.has_value());
    EXPECT_NE(std::string(index->begin(), index->end()).find("sunny_hill"), std::string::npos);
    const std::string record = records[0].stem().string();
    EXPECT_NE(std::string(index->begin(), index->end()).find(record), std::string::npos) << "the index lists the record";

    // Its painting log: one line a step, "x:y;" a cell, every cell of the
    // picture painted (the lasso also over the wrong mark), the tap and the
    // brushed row first.
    const auto logBytes = engine::storage::ReadFile(logs[0]);
    ASSERT_TRUE(logBytes.has_value());
    std::istringstream lines(std::string(logBytes->begin(), logBytes->end()));
    const std::regex step(R"(^(\d+:\d+;)+$)");
    std::vector<std::string> steps;
    std::set<std::pair<int, int>> cells;
    for (std::string line; std::getline(lines, line);) {
        ASSERT_TRUE(std::regex_match(line, step)) << line;
        steps.push_back(line);
        std::istringstream parts(line);
        for (std::string cell; std::getline(parts, cell, ';');) {
            const auto colon = cell.find(':');
            const int x = std::stoi(cell.substr(0, colon)), y = std::stoi(cell.substr(colon + 1));
            EXPECT_TRUE(x >= 0 && x < kSide && y >= 0 && y < kSide) << cell;
            cells.insert({x, y});
        }
    }
    ASSERT_GE(steps.size(), 10u);
    EXPECT_EQ(steps[0], "0:0;") << "the right tap";
    for (int x = 1; x <= 6; ++x) EXPECT_EQ(steps[static_cast<std::size_t>(x)], std::to_string(x) + ":0;") << "brushed";
    EXPECT_EQ(cells.size(), static_cast<std::size_t>(kSide * kSide)) << "completed";

    // One completion counted; four short of the rating prompt.
    const auto stored = testsupport::StoredSettings(data);
    ASSERT_TRUE(stored.has_value()) << "no settings.json, or not JSON, in " << data;
    const nlohmann::json& settings = *stored;
    EXPECT_EQ(settings["values"]["completedNum"]["i"], 1);
    EXPECT_FALSE(settings["values"].contains("HasRated"));
}

}  // namespace
