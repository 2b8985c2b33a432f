// The built application plays HueGarden's completion screen by its script
// option (huegarden_completion.script beside this file): the smallest
// picture colored to completion on the board, its replay on the completion
// screen, two saves into the desktop gallery (kept under the play's data
// folder), a share whose intent the desktop activity records, the way back
// to the catalog, and the my-works share of the finished work opening the
// completion screen again. The screenshots are kept under
// TESSELKA_APP_OUTPUT_DIR/huegarden_completion/ to look at.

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

class HueGardenCompletionScript : public testsupport::RuntimeTest {};

using testsupport::PixelFromTop;

TEST_F(HueGardenCompletionScript, ACompletedPictureReplaysIsSavedTwiceSharedAndLeft) {
    testsupport::ScriptedPlay play(Folder() / "run", Folder() / "run" / "data", "huegarden_completion");
    const fs::path& data = play.Data();
    const fs::path gallery = data / "gallery";
    // The desktop gallery inside the play's own folder, never the home
    // folder; the board's help was seen on an earlier visit.
    ASSERT_TRUE(testsupport::SeedSettings(
        data, R"("HelpShow":{"i":1},"host.gallery.folder":{"s":")" + gallery.string() + R"("})"));
    ASSERT_TRUE(play.Run("huegarden_completion.script")) << ":\n" << play.Log();
    const std::string log = play.Log();

    const std::vector<std::string> names = {"board.png",  "board_done.png",  "replay.png", "completion.png",
                                            "saved.png",  "saved_twice.png", "shared.png", "catalog.png",
                                            "works_action.png", "works_completion.png", "works_back.png"};
    std::map<std::string, engine::codec::DecodedImage> shots;
    ASSERT_TRUE(play.ReadShots(names, shots));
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
        const engine::Color32 continueButton = PixelFromTop(shots.at(name), 100, 824);
        EXPECT_GT(static_cast<int>(continueButton.r), static_cast<int>(continueButton.b) + 60) << "no continue button";
    }
    const engine::Color32 heart = PixelFromTop(shots.at("completion.png"), 270, 450);
    EXPECT_GT(static_cast<int>(heart.r), static_cast<int>(heart.g) + 40) << "the heart is not replayed";
    // The save tip is a dialog over the shade; gone again after its button.
    EXPECT_NE(PixelFromTop(shots.at("saved.png"), 20, 480), PixelFromTop(shots.at("completion.png"), 20, 480));
    EXPECT_EQ(PixelFromTop(shots.at("saved_twice.png"), 20, 480), PixelFromTop(shots.at("completion.png"), 20, 480));

    // Two saves in the gallery's "Tintfolio", none replacing the other.
    const std::vector<fs::path> saved = testsupport::FilesIn(gallery / "Tintfolio");
    ASSERT_EQ(saved.size(), 2u) << log;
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
    EXPECT_NE(log.find("share image/png"), std::string::npos) << log;
    EXPECT_NE(log.find("Check out my new design!"), std::string::npos);
}

}  // namespace
