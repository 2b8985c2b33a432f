// The built application played by its own script option, as a player
// would: from the library grid it opens the two pictures that stretch the
// board (the 96 x 80 harbour, whose number tiles split in four at 50
// pixels a cell, and the 120-colour quilt) and takes screenshots of the
// whole board and of a close-up; once with the default cells of 50 pixels
// and once on a device reported as small-memory (cells of 20 pixels). Each
// run starts from a fresh data folder.
//
// What was drawn is kept under TESSELKA_APP_OUTPUT_DIR/<variant>/ to look at.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/codec/Image.h"
#include "tests/support/TestRuntime.h"
#include "tests/support/app/ScriptedPlay.h"

namespace {

struct ScriptCase {
    const char* name;
    bool smallMemory;
    const char* script;
    std::vector<const char*> screenshots;
    friend void PrintTo(const ScriptCase& c, std::ostream* out) { *out << c.name; }
};

std::size_t DistinctColours(const engine::codec::DecodedImage& image) {
    std::set<std::uint32_t> seen;
    for (const engine::Color32 c : image.pixels) seen.insert(c.r | c.g << 8 | c.b << 16);
    return seen.size();
}

// The share of the middle third of the screen (where the board sits at
// zoom 1) that is not the colour of the top left pixel (the background).
double CoveredShare(const engine::codec::DecodedImage& image) {
    const engine::Color32 background = image.pixels[static_cast<std::size_t>((image.height - 1) * image.width)];
    std::size_t covered = 0, total = 0;
    for (int y = image.height / 3; y < 2 * image.height / 3; ++y) {
        for (int x = 0; x < image.width; ++x, ++total) {
            if (!(image.pixels[static_cast<std::size_t>(x + y * image.width)] == background)) ++covered;
        }
    }
    return static_cast<double>(covered) / static_cast<double>(total);
}

class BoardScripts : public testsupport::RuntimeTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(BoardScripts, TheLibraryOpensTheLargePicturesAndTheirBoardsAreDrawn) {
    const ScriptCase& c = GetParam();
    testsupport::ScriptedPlay play(Folder() / "run", Folder() / "run" / "data", c.name);
    // The player has seen the tutorial, so the board shows at once.
    const std::string smallMemory = c.smallMemory ? R"("host.memory_small":{"i":1},)" : "";
    ASSERT_TRUE(testsupport::SeedSettings(play.Data(), smallMemory + std::string(testsupport::kSeenTutorial)));
    ASSERT_TRUE(play.Run(c.script));

    std::map<std::string, engine::codec::DecodedImage> shots;
    ASSERT_TRUE(play.ReadShots({c.screenshots.begin(), c.screenshots.end()}, shots));
    for (const char* name : c.screenshots) {
        SCOPED_TRACE(name);
        // A blank screen is one colour; a board has its picture's greys,
        // its lines and its digits.
        EXPECT_GT(DistinctColours(shots[name]), 200u);
        if (std::string(name) != "library.png") {
            EXPECT_GT(CoveredShare(shots[name]), 0.9) << "the board covers the middle of the screen";
        }
    }
    // Every screenshot shows something new: the board opened from the
    // grid, and the close-up is not the whole board.
    for (std::size_t i = 1; i < c.screenshots.size(); ++i) {
        EXPECT_NE(shots[c.screenshots[i]].pixels, shots[c.screenshots[i - 1]].pixels)
            << c.screenshots[i] << " is " << c.screenshots[i - 1];
    }
}

INSTANTIATE_TEST_SUITE_P(
    LargePictures, BoardScripts,
    ::testing::Values(ScriptCase{"harbour_cells50", false, "harbour.script", {"library.png", "harbour.png", "harbour_close.png"}},
                      ScriptCase{"quilt_cells50", false, "quilt.script", {"quilt.png", "quilt_close.png"}},
                      ScriptCase{"harbour_cells20", true, "harbour.script", {"library.png", "harbour.png", "harbour_close.png"}},
                      ScriptCase{"quilt_cells20", true, "quilt.script", {"quilt.png", "quilt_close.png"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
