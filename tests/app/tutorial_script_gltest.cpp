// The built application played by its script option (tutorial.script):
// from the settings page the 2D tutorial opens on its first page, the tap
// demonstration paints the tulip's blossom, three swipes page through to
// the start button, which closes the window; then the 3D tutorial shows
// its model and the back key closes it. The stored "tutorial" flag is set.
//
// What was drawn is kept under TESSELKA_APP_OUTPUT_DIR/tutorial/ to look at.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/codec/Image.h"
#include "engine/storage/Files.h"
#include "tests/support/TestRuntime.h"
#include "tests/support/app/ScriptedPlay.h"

namespace {

using testsupport::PageArea;
using testsupport::PixelAt;

class TutorialScript : public testsupport::RuntimeTest {
protected:
    // A colour as drawn, within 11 levels a channel.
    static bool Near(engine::Color32 a, engine::Color32 b) { return testsupport::Near(a, b, 11); }
    // The centre of the picture cell (x, y), counted from its bottom left:
    // the 24 cells span 312 pixels around the screen point (270, 620).
    static engine::Color32 Cell(const engine::codec::DecodedImage& image, int x, int y) {
        return PixelAt(image, 270 - 156 + x * 13 + 6, 620 - 156 + y * 13 + 6);
    }
};

TEST_F(TutorialScript, TheTwoDTutorialPagesThroughFromTheSettings) {
    const testsupport::ScriptedPlay play(Folder() / "run", Folder() / "data", "tutorial");
    ASSERT_TRUE(play.Run("tutorial.script"));
    const std::string settings = engine::storage::ReadTextFile(play.Data() / "settings.json", 1 << 20).value_or("");
    EXPECT_NE(settings.find("\"tutorial\""), std::string::npos) << "the tutorial is marked as seen";

    const engine::Color32 blank{221, 225, 234, 255};
    const engine::Color32 yellow{249, 237, 90, 255};
    const engine::Color32 green{174, 204, 85, 255};
    const engine::Color32 primary{0x34, 0x78, 0xF6, 255};
    // The dots' centres, from the bottom left.
    const auto dot = [](int i) { return 234 + i * 24; };
    constexpr int kDotY = 110;

    const auto settingsShot = play.Shot("settings.png");
    const auto first = play.Shot("tutorial_page0.png");
    EXPECT_NE(first.pixels, settingsShot.pixels) << "the tutorial opened";
    EXPECT_TRUE(Near(Cell(first, 13, 16), blank)) << "the blossom waits for its colour";
    EXPECT_TRUE(Near(Cell(first, 14, 12), green)) << "the stem is painted";
    EXPECT_TRUE(Near(PixelAt(first, dot(0), kDotY), primary)) << "the first dot is lit";
    EXPECT_FALSE(Near(PixelAt(first, dot(1), kDotY), primary));

    const auto painted = play.Shot("tutorial_page0_painted.png");
    for (int y = 15; y <= 18; ++y) EXPECT_TRUE(Near(Cell(painted, 14, y), yellow)) << "blossom cell 14, " << y;
    EXPECT_TRUE(Near(Cell(painted, 13, 15), yellow));

    const auto brush = play.Shot("tutorial_page1.png");
    EXPECT_TRUE(Near(PixelAt(brush, dot(1), kDotY), primary)) << "the second dot is lit";
    EXPECT_FALSE(Near(PixelAt(brush, dot(0), kDotY), primary));
    EXPECT_TRUE(Near(Cell(brush, 14, 14), green)) << "the brush painted the stem's top";
    EXPECT_TRUE(Near(Cell(brush, 14, 17), yellow)) << "the blossom is painted on this page";

    const auto zoom = play.Shot("tutorial_page2.png");
    EXPECT_TRUE(Near(PixelAt(zoom, dot(2), kDotY), primary));
    EXPECT_FALSE(Near(Cell(zoom, 14, 17), yellow)) << "the grey guide covers the blossom";

    const auto last = play.Shot("tutorial_page3.png");
    EXPECT_TRUE(Near(PixelAt(last, dot(3), kDotY), primary));
    EXPECT_TRUE(Near(PixelAt(last, 150, 184), primary)) << "the start button shows";

    const auto closed = play.Shot("tutorial_closed.png");
    EXPECT_EQ(PageArea(closed), PageArea(settingsShot)) << "the start button went back to the settings";

    const auto model = play.Shot("tutorial3d.png");
    EXPECT_NE(model.pixels, settingsShot.pixels) << "the 3D tutorial opened";
    // The model's light cubes stand on the darker backdrop: a good part of
    // the picture is light.
    int light = 0;
    for (int y = 470; y < 770; ++y) {
        for (int x = 120; x < 420; ++x) light += PixelAt(model, x, y).r > 150 ? 1 : 0;
    }
    EXPECT_GT(light, 300 * 300 / 10) << "the model shows";
    EXPECT_LT(light, 300 * 300 * 9 / 10) << "on its backdrop";
    EXPECT_EQ(PageArea(play.Shot("tutorial3d_closed.png")), PageArea(settingsShot)) << "the back key closed it";
}

}  // namespace
