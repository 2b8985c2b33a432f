// The built application plays HueGarden's completion screen by its script
// option (huegarden_completion.script beside this file): the smallest
// picture colored to completion on the board, its replay on the completion
// screen, two saves into the desktop gallery (kept under the play's data
// folder), a share whose intent the desktop activity records, the way back
// to the catalog, and the my-works share of the finished work opening the
// completion screen again. The screenshots are kept under
// TESSELKA_APP_OUTPUT_DIR/huegarden_completion/ to look at.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/codec/Image.h"
#include "engine/storage/Files.h"
#include "tests/support/TestRuntime.h"

namespace {

namespace fs = std::filesystem;

class HueGardenCompletionScript : public testsupport::RuntimeTest {};

// The colour at a screen point given from the top-left corner.
engine::Color32 At(const engine::codec::DecodedImage& image, int x, int yFromTop) {
    return image.pixels[static_cast<std::size_t>(x + (image.height - 1 - yFromTop) * image.width)];
}

std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file()) files.push_back(entry.path());
    return files;
}

TEST_F(HueGardenCompletionScript, ACompletedPictureReplaysIsSavedTwiceSharedAndLeft) {
    const fs::path run = Folder() / "run";
    const fs::path data = run / "data";
    const fs::path gallery = data / "gallery";
    fs::create_directories(data);
    // The desktop gallery inside the play's own folder, never the home
    // folder; the board's help was seen on an earlier visit.
    ASSERT_TRUE(engine::storage::WriteFileAtomic(
        data / "settings.json", R"({"values":{"HelpShow":{"i":1},"host.gallery.folder":{"s":")" + gallery.string() +
                                    R"("}},"version":1})"));
    const fs::path script = fs::path(TESSELKA_APP_SCRIPTS_DIR) / "huegarden_completion.script";
    const std::string command = "cd '" + run.string() + "' && '" + TESSELKA_EXECUTABLE + "' --headless --script '" +
                                script.string() + "' --data-dir '" + data.string() + "' >'" +
                                (run / "log.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    const auto log = engine::storage::ReadTextFile(run / "log.txt");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the application failed (status " << status << "); its log:\n" << log.value_or("");

    const fs::path kept = fs::path(TESSELKA_APP_OUTPUT_DIR) / "huegarden_completion";
    fs::create_directories(kept);
    const std::vector<std::string> names = {"board.png",  "board_done.png",  "replay.png", "completion.png",
                                            "saved.png",  "saved_twice.png", "shared.png", "catalog.png",
                                            "works_action.png", "works_completion.png", "works_back.png"};
    std::map<std::string, engine::codec::DecodedImage> shots;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const auto bytes = engine::storage::ReadFile(run / name);
        ASSERT_TRUE(bytes.has_value()) << "no screenshot " << name;
        ASSERT_TRUE(engine::storage::WriteFileAtomic(kept / name, *bytes));
        auto image = engine::codec::DecodeImage(*bytes);
        ASSERT_TRUE(image.has_value());
        shots.emplace(name, std::move(*image));
    }
    // Every step changes the screen but the share, whose overlay is gone
    // again before the next frame is drawn.
    for (std::size_t i = 1; i < names.size(); ++i) {
        const bool same = shots.at(names[i - 1]).pixels == shots.at(names[i]).pixels;
        if (names[i] == "shared.png") {
            EXPECT_TRUE(same) << "the share overlay stayed";
        } else if (names[i] != "completion.png") {
            EXPECT_FALSE(same) << names[i] << " shows no change";
        }
    }
    // The completion screen's primary button, coral, where the board had
    // its colour strip; the replayed picture in the card above it.
    for (const char* name : {"replay.png", "completion.png", "works_completion.png"}) {
        SCOPED_TRACE(name);
        const engine::Color32 continueButton = At(shots.at(name), 100, 824);
        EXPECT_GT(static_cast<int>(continueButton.r), static_cast<int>(continueButton.b) + 60) << "no continue button";
    }
    const engine::Color32 heart = At(shots.at("completion.png"), 270, 450);
    EXPECT_GT(static_cast<int>(heart.r), static_cast<int>(heart.g) + 40) << "the heart is not replayed";
    // The save tip is a dialog over the shade; gone again after its button.
    EXPECT_NE(At(shots.at("saved.png"), 20, 480), At(shots.at("completion.png"), 20, 480));
    EXPECT_EQ(At(shots.at("saved_twice.png"), 20, 480), At(shots.at("completion.png"), 20, 480));

    // Two saves in the gallery's "Tintfolio", none replacing the other.
    const std::vector<fs::path> saved = FilesIn(gallery / "Tintfolio");
    ASSERT_EQ(saved.size(), 2u) << log.value_or("");
    for (const fs::path& file : saved) {
        SCOPED_TRACE(file.string());
        EXPECT_EQ(file.extension(), ".png");
        const auto bytes = engine::storage::ReadFile(file);
        ASSERT_TRUE(bytes.has_value());
        auto image = engine::codec::DecodeImage(*bytes);
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->width, 448) << "the picture's area at the window's scale";
    }
    // The share: its file in the data folder, and the started intent's copy and line.
    EXPECT_TRUE(fs::exists(data / "shareImage.png"));
    EXPECT_TRUE(fs::exists(data / "Shared" / "shareImage.png"));
    EXPECT_NE(log->find("share image/png"), std::string::npos) << *log;
    EXPECT_NE(log->find("Check out my new design!"), std::string::npos);
}

}  // namespace
