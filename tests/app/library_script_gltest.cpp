// The built application's library played by its script option
// (library.script beside this file): a strip flung and brought back, a
// strip's button opening all categories and a page swipe, an unstarted
// picture opening as new, back to the library, the same picture with its
// work showing the big preview and the sheet (Cancel, then Continue), and
// a voxel picture opening the 3D workbook. The log says what each tap
// opened and how; the screenshots show the screens in between.
//
// What was drawn is kept under TESSELKA_APP_OUTPUT_DIR/library/ to look at.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/codec/Image.h"
#include "tests/support/TestRuntime.h"
#include "tests/support/app/ScriptedPlay.h"
#include "tests/ui/ScreenshotRule.h"

namespace {

namespace fs = std::filesystem;

class LibraryScript : public testsupport::RuntimeTest {};

// Pixels of the rows [top, bottom) (from the top) of `shot` that match
// neither the same pixel of `expected` nor a horizontal neighbour of it: a
// strip at rest stands within a hair of its place, and its tiles' edges lie
// on half pixels (a gap of 15 at half scale), so an edge may fall one pixel
// to either side; a tile with another picture differs over its inside.
int MisplacedPixels(const engine::codec::DecodedImage& shot, const engine::codec::DecodedImage& expected, int top,
                    int bottom) {
    const auto at = [&](int x, int y) { return static_cast<std::size_t>((shot.height - 1 - y) * shot.width + x); };
    const auto near = [](engine::Color32 a, engine::Color32 b) {
        return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
    };
    int misplaced = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            bool found = false;
            for (int dx = -1; dx <= 1 && !found; ++dx)
                found = near(shot.pixels[at(x, y)], expected.pixels[at(std::clamp(x + dx, 0, shot.width - 1), y)]);
            misplaced += found ? 0 : 1;
        }
    }
    return misplaced;
}

TEST_F(LibraryScript, TapsOpenThePicturesAndWorksTheyShow) {
    testsupport::ScriptedPlay play(Folder() / "run", Folder() / "run" / "data", "library");
    ASSERT_TRUE(testsupport::SeedSettings(play.Data(), testsupport::kSeenTutorial));
    ASSERT_TRUE(play.Run("library.script"));

    // What the taps opened, in order.
    const std::string log = play.Log();
    ASSERT_TRUE(testsupport::FindInOrder(log, {"Library: ghost opens as New", "Workbook opens [ImageInfo: Id=ghost",
                                               "Library: ghost opens as Continued",
                                               "Workbook opens [ImageInfo: Id=ghost", "Library: vox_house opens as New",
                                               "Opening picture [ImageInfo: Id=vox_house"}))
        << " of " << play.LogFile();
    EXPECT_EQ(log.find("opens as Reopened"), std::string::npos);

    std::map<std::string, engine::codec::DecodedImage> shots;
    ASSERT_TRUE(play.ReadShots({"library.png", "strip_flung.png", "strip_back.png", "all_categories.png",
                                "all_swiped.png", "board_new.png", "library_back.png", "sheet.png",
                                "sheet_cancelled.png", "board_continued.png"},
                               shots));
    // Each step changed the screen: the fling, the page, the swipe, the
    // board, the sheet; Cancel puts back the library as it was.
    const auto differ = [&](const char* a, const char* b) { return shots.at(a).pixels != shots.at(b).pixels; };
    EXPECT_TRUE(differ("library.png", "strip_flung.png"));
    EXPECT_TRUE(differ("strip_flung.png", "strip_back.png"));
    EXPECT_TRUE(differ("strip_back.png", "all_categories.png"));
    EXPECT_TRUE(differ("all_categories.png", "all_swiped.png"));
    EXPECT_TRUE(differ("library_back.png", "sheet.png"));
    EXPECT_FALSE(differ("library_back.png", "sheet_cancelled.png")) << "Cancel closes the preview and the sheet";
    EXPECT_TRUE(differ("board_new.png", "board_continued.png")) << "the continued board shows its painted cell";
}


// The long strip of the numbered catalog (2,500 animals) flung far and
// brought back: its ten recycled rows are rebound all the way out and back
// and show the pictures they started with.
TEST_F(LibraryScript, TheLargeCatalogsLongStripFlingsAndComesBackToItsOwnPictures) {
    testsupport::ScriptedPlay play(Folder() / "run", Folder() / "run" / "data", "library");
    ASSERT_TRUE(
        play.Run("library_large.script", {"--content-url", "file://" + std::string(TESSELKA_LARGE_CATALOG_DIR) + "/"}));

    std::map<std::string, engine::codec::DecodedImage> shots;
    ASSERT_TRUE(play.ReadShots({"large.png", "large_flung.png", "large_back.png"}, shots));
    EXPECT_NE(shots.at("large.png").pixels, shots.at("large_flung.png").pixels) << "the fling moved nothing";
    // Brought back, the strip shows the pictures it started with. It comes
    // to rest a hair's breadth from its first place, and its tiles' edges
    // stand on half pixels (a gap of 15 at half scale), so an edge may fall
    // one pixel to either side: each pixel of the strip matches its first
    // self or a horizontal neighbour. The rest of the screen is unchanged.
    const engine::codec::DecodedImage& returned = shots.at("large_back.png");
    engine::codec::DecodedImage first = shots.at("large.png");
    constexpr int kStripTop = 75, kStripBottom = 75 + 308;  // from the top
    EXPECT_EQ(MisplacedPixels(returned, first, kStripTop, kStripBottom), 0)
        << "the strip brought back does not show the pictures it started with";
    tesselka::testing::Screenshot back{returned.width, returned.height, returned.pixels};
    const auto at = [&](int x, int y) { return static_cast<std::size_t>((back.height - 1 - y) * back.width + x); };
    for (int y = kStripTop; y < kStripBottom; ++y) {
        for (int x = 0; x < back.width; ++x) back.pixels[at(x, y)] = first.pixels[at(x, y)] = engine::Color32{0, 0, 0, 255};
    }
    EXPECT_TRUE(tesselka::testing::MatchesReference(back, first)) << "the fling disturbed the rest of the library";
}


// A strip scrolled part of the way keeps its place across the workbook's
// scene: back from the picture opened on it, the library is made anew and
// the strip stands where the player left it, not with the picture's row at
// its leading edge. So does the page's own scroll: a page scrolled down
// comes back scrolled down.
TEST_F(LibraryScript, BackFromAPictureTheScrolledStripStandsWhereItWas) {
    testsupport::ScriptedPlay play(Folder() / "run", Folder() / "run" / "data", "library");
    ASSERT_TRUE(testsupport::SeedSettings(play.Data(), testsupport::kSeenTutorial));
    ASSERT_TRUE(play.Run("library_strip_back.script"));
    const std::string log = play.Log();
    const std::size_t opened = log.find(" opens as New");
    ASSERT_NE(opened, std::string::npos) << "the tap opened nothing";
    EXPECT_NE(log.find("Workbook opens", opened), std::string::npos) << "the workbook did not open";

    std::map<std::string, engine::codec::DecodedImage> shots;
    ASSERT_TRUE(play.ReadShots({"strip_scrolled.png", "strip_returned.png", "page_scrolled.png", "page_returned.png"},
                               shots));
    constexpr int kStripTop = 75 + 308, kStripBottom = 75 + 2 * 308;  // the animals strip, from the top
    EXPECT_EQ(MisplacedPixels(shots.at("strip_returned.png"), shots.at("strip_scrolled.png"), kStripTop, kStripBottom),
              0)
        << "the strip does not stand where it was";

    // Then the page scrolled down and the strip scrolled further: back from
    // the second picture the screen below the top bar (whose countdown runs
    // on the wall clock) is as it was.
    EXPECT_NE(shots.at("strip_returned.png").pixels, shots.at("page_scrolled.png").pixels) << "the page did not scroll";
    const engine::codec::DecodedImage& pageBack = shots.at("page_returned.png");
    constexpr int kTopBarBottom = 75;
    EXPECT_EQ(MisplacedPixels(pageBack, shots.at("page_scrolled.png"), kTopBarBottom, pageBack.height), 0)
        << "the page or its strip does not stand where it was";
}

}  // namespace
