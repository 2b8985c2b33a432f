// The built application played by its script option (tutorial.script):
// from the settings page the 2D tutorial opens on its first page, the tap
// demonstration paints the tulip's blossom, three swipes page through to
// the start button, which closes the window; then the 3D tutorial shows
// its model and the back key closes it. The stored "tutorial" flag is set.
//
// What was drawn is kept under TESSELKA_APP_OUTPUT_DIR/tutorial/ to look at.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/codec/Image.h"
#include "engine/storage/Files.h"
#include "tests/support/TestRuntime.h"

namespace {

namespace fs = std::filesystem;

class TutorialScript : public testsupport::RuntimeTest {
protected:
    engine::codec::DecodedImage Shot(const fs::path& run, const std::string& name) {
        const fs::path kept = fs::path(TESSELKA_APP_OUTPUT_DIR) / "tutorial";
        fs::create_directories(kept);
        const auto bytes = engine::storage::ReadFile(run / name);
        EXPECT_TRUE(bytes.has_value()) << "no screenshot " << name;
        if (!bytes) return {};
        EXPECT_TRUE(engine::storage::WriteFileAtomic(kept / name, *bytes));
        auto image = engine::codec::DecodeImage(*bytes);
        EXPECT_TRUE(image && image->width == 540 && image->height == 960) << name;
        return image ? std::move(*image) : engine::codec::DecodedImage{};
    }
    // The screen pixel at (x, y) from the bottom left.
    static engine::Color32 At(const engine::codec::DecodedImage& image, int x, int y) {
        if (image.width != 540 || image.height != 960) return {};
        return image.pixels[static_cast<std::size_t>(x + y * 540)];
    }
    // The rows between the top bar and the tab bar (the top bar's countdown
    // moves with the wall clock).
    static std::vector<engine::Color32> Page(const engine::codec::DecodedImage& image) {
        std::vector<engine::Color32> rows;
        if (image.width != 540 || image.height != 960) return rows;
        for (int y = 80; y < 880; ++y) {
            for (int x = 0; x < 540; ++x) rows.push_back(image.pixels[static_cast<std::size_t>(x + y * 540)]);
        }
        return rows;
    }
    static bool Near(engine::Color32 a, engine::Color32 b) {
        const auto close = [](int p, int q) { return p - q < 12 && q - p < 12; };
        return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
    }
    // The centre of the picture cell (x, y), counted from its bottom left:
    // the 24 cells span 312 pixels around the screen point (270, 620).
    static engine::Color32 Cell(const engine::codec::DecodedImage& image, int x, int y) {
        return At(image, 270 - 156 + x * 13 + 6, 620 - 156 + y * 13 + 6);
    }
};

TEST_F(TutorialScript, TheTwoDTutorialPagesThroughFromTheSettings) {
    const fs::path run = Folder() / "run";
    const fs::path data = Folder() / "data";
    fs::create_directories(run);
    fs::create_directories(data);
    const fs::path script = fs::path(TESSELKA_APP_SCRIPTS_DIR) / "tutorial.script";
    const fs::path logFile = run / "log.txt";
    const std::string command = "cd '" + run.string() + "' && '" + TESSELKA_EXECUTABLE + "' --headless --script '" +
                                script.string() + "' --data-dir '" + data.string() + "' >'" + logFile.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the play failed; its log is " << logFile;
    const std::string settings = engine::storage::ReadTextFile(data / "settings.json", 1 << 20).value_or("");
    EXPECT_NE(settings.find("\"tutorial\""), std::string::npos) << "the tutorial is marked as seen";

    const engine::Color32 blank{221, 225, 234, 255};
    const engine::Color32 yellow{249, 237, 90, 255};
    const engine::Color32 green{174, 204, 85, 255};
    const engine::Color32 primary{0x34, 0x78, 0xF6, 255};
    // The dots' centres, from the bottom left.
    const auto dot = [](int i) { return 234 + i * 24; };
    constexpr int kDotY = 110;

    const auto settingsShot = Shot(run, "settings.png");
    const auto first = Shot(run, "tutorial_page0.png");
    EXPECT_NE(first.pixels, settingsShot.pixels) << "the tutorial opened";
    EXPECT_TRUE(Near(Cell(first, 13, 16), blank)) << "the blossom waits for its colour";
    EXPECT_TRUE(Near(Cell(first, 14, 12), green)) << "the stem is painted";
    EXPECT_TRUE(Near(At(first, dot(0), kDotY), primary)) << "the first dot is lit";
    EXPECT_FALSE(Near(At(first, dot(1), kDotY), primary));

    const auto painted = Shot(run, "tutorial_page0_painted.png");
    for (int y = 15; y <= 18; ++y) EXPECT_TRUE(Near(Cell(painted, 14, y), yellow)) << "blossom cell 14, " << y;
    EXPECT_TRUE(Near(Cell(painted, 13, 15), yellow));

    const auto brush = Shot(run, "tutorial_page1.png");
    EXPECT_TRUE(Near(At(brush, dot(1), kDotY), primary)) << "the second dot is lit";
    EXPECT_FALSE(Near(At(brush, dot(0), kDotY), primary));
    EXPECT_TRUE(Near(Cell(brush, 14, 14), green)) << "the brush painted the stem's top";
    EXPECT_TRUE(Near(Cell(brush, 14, 17), yellow)) << "the blossom is painted on this page";

    const auto zoom = Shot(run, "tutorial_page2.png");
    EXPECT_TRUE(Near(At(zoom, dot(2), kDotY), primary));
    EXPECT_FALSE(Near(Cell(zoom, 14, 17), yellow)) << "the grey guide covers the blossom";

    const auto last = Shot(run, "tutorial_page3.png");
    EXPECT_TRUE(Near(At(last, dot(3), kDotY), primary));
    EXPECT_TRUE(Near(At(last, 150, 184), primary)) << "the start button shows";

    const auto closed = Shot(run, "tutorial_closed.png");
    EXPECT_EQ(Page(closed), Page(settingsShot)) << "the start button went back to the settings";

    const auto model = Shot(run, "tutorial3d.png");
    EXPECT_NE(model.pixels, settingsShot.pixels) << "the 3D tutorial opened";
    // The model's light cubes stand on the darker backdrop: a good part of
    // the picture is light.
    int light = 0;
    for (int y = 470; y < 770; ++y) {
        for (int x = 120; x < 420; ++x) light += At(model, x, y).r > 150 ? 1 : 0;
    }
    EXPECT_GT(light, 300 * 300 / 10) << "the model shows";
    EXPECT_LT(light, 300 * 300 * 9 / 10) << "on its backdrop";
    EXPECT_EQ(Page(Shot(run, "tutorial3d_closed.png")), Page(settingsShot)) << "the back key closed it";
}

}  // namespace
