// The built application's library played by its script option
// (library.script beside this file): a strip flung and brought back, a
// strip's button opening all categories and a page swipe, an unstarted
// picture opening as new, back to the library, the same picture with its
// work showing the big preview and the sheet (Cancel, then Continue), and
// a voxel picture opening the 3D workbook. The log says what each tap
// opened and how; the screenshots show the screens in between.
//
// What was drawn is kept under TESSELKA_APP_OUTPUT_DIR/library/ to look at.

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

class LibraryScript : public testsupport::RuntimeTest {};

TEST_F(LibraryScript, TapsOpenThePicturesAndWorksTheyShow) {
    const fs::path run = Folder() / "run";
    const fs::path data = run / "data";
    fs::create_directories(data);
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

}  // namespace
