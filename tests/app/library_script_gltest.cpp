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
#include "engine/storage/Files.h"
#include "tests/support/TestRuntime.h"
#include "tests/ui/ScreenshotRule.h"

namespace {

namespace fs = std::filesystem;

class LibraryScript : public testsupport::RuntimeTest {};

// Pixels of the rows [top, bottom) (from the top) of `shot` that match
// neither the same pixel of `expected` nor a horizontal neighbour of it: a
// strip at rest stands within a hair of its place, and its tiles' edges lie
// on half pixels (a gap of 15 at half scale), so an edge may fall one pixel
// to either side; a tile with another picture differs over its inside.
int MisplacedPixels(const tesselka::testing::Screenshot& shot, const engine::codec::DecodedImage& expected, int top,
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

// A fresh data folder whose player has seen the tutorial, so that the first
// picture opened shows its board rather than the tutorial over it.
void SeedSeenTutorial(const fs::path& data) {
    fs::create_directories(data);
    if (fs::exists(data / "settings.json")) return;
    EXPECT_TRUE(engine::storage::WriteFileAtomic(data / "settings.json",
                                                 std::string_view(R"({"values":{"tutorial":{"s":"1"}},"version":1})")));
}

// Runs the built application on a script of this folder; its log goes to
// run/log.txt.
bool RunLibraryScript(const fs::path& run, const fs::path& data, const char* script, const std::string& options = "") {
    SeedSeenTutorial(data);
    const std::string command = "cd '" + run.string() + "' && '" + TESSELKA_EXECUTABLE + "' --headless --script '" +
                                (fs::path(TESSELKA_APP_SCRIPTS_DIR) / script).string() + "' --data-dir '" +
                                data.string() + "' " + options + " >'" + (run / "log.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(LibraryScript, TapsOpenThePicturesAndWorksTheyShow) {
    const fs::path run = Folder() / "run";
    const fs::path data = run / "data";
    fs::create_directories(data);
    SeedSeenTutorial(data);
    const fs::path script = fs::path(TESSELKA_APP_SCRIPTS_DIR) / "library.script";
    const fs::path logFile = run / "log.txt";
    const std::string command = "cd '" + run.string() + "' && '" + TESSELKA_EXECUTABLE + "' --headless --script '" +
                                script.string() + "' --data-dir '" + data.string() + "' >'" + logFile.string() +
                                "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the application failed (status " << status << "); its log is " << logFile;

    // What the taps opened, in order.
    const std::string log = engine::storage::ReadTextFile(logFile, 64 * 1024 * 1024).value_or("");
    std::size_t at = 0;
    for (const char* line : {"Library: ghost opens as New", "Workbook opens [ImageInfo: Id=ghost",
                             "Library: ghost opens as Continued", "Workbook opens [ImageInfo: Id=ghost",
                             "Library: vox_house opens as New", "Opening picture [ImageInfo: Id=vox_house"}) {
        const std::size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << "\"" << line << "\" after offset " << at << " of " << logFile;
        at = found + 1;
    }
    EXPECT_EQ(log.find("opens as Reopened"), std::string::npos);

    const fs::path kept = fs::path(TESSELKA_APP_OUTPUT_DIR) / "library";
    fs::create_directories(kept);
    std::map<std::string, engine::codec::DecodedImage> shots;
    for (const char* name : {"library.png", "strip_flung.png", "strip_back.png", "all_categories.png",
                             "all_swiped.png", "board_new.png", "library_back.png", "sheet.png",
                             "sheet_cancelled.png", "board_continued.png"}) {
        SCOPED_TRACE(name);
        const auto bytes = engine::storage::ReadFile(run / name);
        ASSERT_TRUE(bytes.has_value()) << "no screenshot " << name;
        ASSERT_TRUE(engine::storage::WriteFileAtomic(kept / name, *bytes));
        auto image = engine::codec::DecodeImage(*bytes);
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->width, 540);
        EXPECT_EQ(image->height, 960);
        shots[name] = std::move(*image);
    }
    // Each step changed the screen: the fling, the page, the swipe, the
    // board, the sheet; Cancel puts back the library as it was.
    const auto differ = [&](const char* a, const char* b) { return shots[a].pixels != shots[b].pixels; };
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
    const fs::path run = Folder() / "run";
    const fs::path data = run / "data";
    fs::create_directories(data);
    const fs::path script = fs::path(TESSELKA_APP_SCRIPTS_DIR) / "library_large.script";
    const fs::path logFile = run / "log.txt";
    const std::string command = "cd '" + run.string() + "' && '" + TESSELKA_EXECUTABLE + "' --headless --script '" +
                                script.string() + "' --data-dir '" + data.string() + "' --content-url 'file://" +
                                std::string(TESSELKA_LARGE_CATALOG_DIR) + "/' >'" + logFile.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the application failed (status " << status << "); its log is " << logFile;

    const fs::path kept = fs::path(TESSELKA_APP_OUTPUT_DIR) / "library";
    fs::create_directories(kept);
    std::map<std::string, tesselka::testing::Screenshot> shots;
    for (const char* name : {"large.png", "large_flung.png", "large_back.png"}) {
        SCOPED_TRACE(name);
        const auto bytes = engine::storage::ReadFile(run / name);
        ASSERT_TRUE(bytes.has_value()) << "no screenshot " << name;
        ASSERT_TRUE(engine::storage::WriteFileAtomic(kept / name, *bytes));
        auto image = engine::codec::DecodeImage(*bytes);
        ASSERT_TRUE(image.has_value());
        ASSERT_EQ(image->width, 540);
        ASSERT_EQ(image->height, 960);
        shots[name] = {image->width, image->height, std::move(image->pixels)};
    }
    EXPECT_NE(shots["large.png"].pixels, shots["large_flung.png"].pixels) << "the fling moved nothing";
    // Brought back, the strip shows the pictures it started with. It comes
    // to rest a hair's breadth from its first place, and its tiles' edges
    // stand on half pixels (a gap of 15 at half scale), so an edge may fall
    // one pixel to either side: each pixel of the strip matches its first
    // self or a horizontal neighbour. The rest of the screen is unchanged.
    const auto start = engine::codec::DecodeImage(*engine::storage::ReadFile(run / "large.png"));
    ASSERT_TRUE(start.has_value());
    tesselka::testing::Screenshot back = shots["large_back.png"];
    engine::codec::DecodedImage first = *start;
    constexpr int kStripTop = 75, kStripBottom = 75 + 308;  // from the top
    EXPECT_EQ(MisplacedPixels(back, first, kStripTop, kStripBottom), 0)
        << "the strip brought back does not show the pictures it started with";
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
    const fs::path run = Folder() / "run";
    const fs::path data = run / "data";
    fs::create_directories(data);
    ASSERT_TRUE(RunLibraryScript(run, data, "library_strip_back.script")) << "the application failed; its log is "
                                                                           << run / "log.txt";
    const std::string log = engine::storage::ReadTextFile(run / "log.txt", 64 * 1024 * 1024).value_or("");
    const std::size_t opened = log.find(" opens as New");
    ASSERT_NE(opened, std::string::npos) << "the tap opened nothing";
    EXPECT_NE(log.find("Workbook opens", opened), std::string::npos) << "the workbook did not open";

    const fs::path kept = fs::path(TESSELKA_APP_OUTPUT_DIR) / "library";
    fs::create_directories(kept);
    std::map<std::string, engine::codec::DecodedImage> shots;
    for (const char* name : {"strip_scrolled.png", "strip_returned.png", "page_scrolled.png", "page_returned.png"}) {
        SCOPED_TRACE(name);
        const auto bytes = engine::storage::ReadFile(run / name);
        ASSERT_TRUE(bytes.has_value()) << "no screenshot " << name;
        ASSERT_TRUE(engine::storage::WriteFileAtomic(kept / name, *bytes));
        auto image = engine::codec::DecodeImage(*bytes);
        ASSERT_TRUE(image.has_value());
        ASSERT_EQ(image->width, 540);
        ASSERT_EQ(image->height, 960);
        shots[name] = std::move(*image);
    }
    const auto& returned = shots["strip_returned.png"];
    const tesselka::testing::Screenshot back{returned.width, returned.height, returned.pixels};
    constexpr int kStripTop = 75 + 308, kStripBottom = 75 + 2 * 308;  // the animals strip, from the top
    EXPECT_EQ(MisplacedPixels(back, shots["strip_scrolled.png"], kStripTop, kStripBottom), 0)
        << "the strip does not stand where it was";

    // Then the page scrolled down and the strip scrolled further: back from
    // the second picture the screen below the top bar (whose countdown runs
    // on the wall clock) is as it was.
    EXPECT_NE(shots["strip_returned.png"].pixels, shots["page_scrolled.png"].pixels) << "the page did not scroll";
    const auto& pageReturned = shots["page_returned.png"];
    const tesselka::testing::Screenshot pageBack{pageReturned.width, pageReturned.height, pageReturned.pixels};
    constexpr int kTopBarBottom = 75;
    EXPECT_EQ(MisplacedPixels(pageBack, shots["page_scrolled.png"], kTopBarBottom, pageBack.height), 0)
        << "the page or its strip does not stand where it was";
}

}  // namespace
