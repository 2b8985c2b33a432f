// The built application plays HueGarden's coloring board by its script
// option (huegarden_board.script beside this file): a picture opened from
// the catalog, a region filled by a tap, pinched and panned, the
// application paused, back to the catalog and the picture opened again,
// whose fill comes back from the saved progress. The screenshots are kept
// under TESSELKA_APP_OUTPUT_DIR/huegarden_board/ to look at.

#include <sys/wait.h>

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

class HueGardenBoardScript : public testsupport::RuntimeTest {};

// The colour at a screen point given from the top-left corner.
engine::Color32 At(const engine::codec::DecodedImage& image, int x, int yFromTop) {
    return image.pixels[static_cast<std::size_t>(x + (image.height - 1 - yFromTop) * image.width)];
}

TEST_F(HueGardenBoardScript, AFillIsSavedOnLeavingAndComesBackWhenThePictureReopens) {
    const fs::path run = Folder() / "run";
    const fs::path data = run / "data";
    fs::create_directories(data);
    const fs::path script = fs::path(TESSELKA_APP_SCRIPTS_DIR) / "huegarden_board.script";
    const std::string command = "cd '" + run.string() + "' && '" + TESSELKA_EXECUTABLE + "' --headless --script '" +
                                script.string() + "' --data-dir '" + data.string() + "' >'" +
                                (run / "log.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    const auto log = engine::storage::ReadTextFile(run / "log.txt");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the application failed (status " << status << "); its log:\n" << log.value_or("");

    const fs::path kept = fs::path(TESSELKA_APP_OUTPUT_DIR) / "huegarden_board";
    fs::create_directories(kept);
    std::map<std::string, engine::codec::DecodedImage> shots;
    for (const char* name : {"catalog.png", "help.png", "board.png", "filled.png", "zoomed.png", "back.png", "reopened.png"}) {
        SCOPED_TRACE(name);
        const auto bytes = engine::storage::ReadFile(run / name);
        ASSERT_TRUE(bytes.has_value()) << "no screenshot " << name;
        ASSERT_TRUE(engine::storage::WriteFileAtomic(kept / name, *bytes));
        auto image = engine::codec::DecodeImage(*bytes);
        ASSERT_TRUE(image.has_value());
        shots.emplace(name, std::move(*image));
    }
    // The sky: grey as number 1's prompt, then filled, then filled again
    // after the reopen.
    const engine::Color32 grey{100, 100, 100, 255};
    EXPECT_EQ(At(shots.at("board.png"), 300, 190), grey);
    EXPECT_NE(At(shots.at("filled.png"), 300, 190), grey);
    EXPECT_EQ(At(shots.at("reopened.png"), 300, 190), At(shots.at("filled.png"), 300, 190));
    EXPECT_NE(shots.at("zoomed.png").pixels, shots.at("filled.png").pixels) << "the pinch did not zoom";
    // The progress record and its half-size picture were written.
    std::size_t records = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(data / "Historical" / "Json", ec)) records += entry.is_regular_file();
    EXPECT_EQ(records, 1u);
}

}  // namespace
