// The workbook's UI art: every picture in its box of 96 or less, white ink
// on clear white, the shapes where they should be, and the same bytes on
// every run beside the board art, which stays as it was.

#include "tools/art/UiArt.h"

#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "engine/storage/Files.h"
#include "tests/support/TestRuntime.h"

namespace {

using tesselka::art::ArtImage;

const ArtImage* Find(const std::vector<ArtImage>& art, const std::string& name) {
    for (const ArtImage& image : art)
        if (image.name == name) return &image;
    return nullptr;
}

// Alpha at (x, y) counted from the top left, as the shapes are drawn.
int AlphaAt(const ArtImage& image, int x, int y) {
    return image.pixels[static_cast<std::size_t>((image.height - 1 - y) * image.width + x)].a;
}

TEST(UiArt, EveryPictureIsWhiteInkOnClearWhiteInsideItsBox) {
    const std::vector<ArtImage> art = tesselka::art::BuildUiArt();
    const std::set<std::string> expected{"lasso", "bomb", "bulb_on", "bulb_off", "brush_single", "brush_plural",
                                         "back", "ok", "replay", "plate_close", "completion_mark", "selection_frame",
                                         "page_dot", "loupe_frame", "circle", "ring", "rounded", "share"};
    std::set<std::string> names;
    for (const ArtImage& image : art) {
        names.insert(image.name);
        EXPECT_LE(image.width, 96) << image.name;
        EXPECT_LE(image.height, 96) << image.name;
        ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width * image.height)) << image.name;
        int inked = 0, soft = 0;
        for (const engine::Color32& p : image.pixels) {
            EXPECT_EQ(p.r + p.g + p.b, 3 * 255) << image.name;
            inked += p.a == 255;
            soft += p.a > 0 && p.a < 255;
        }
        EXPECT_GT(inked, image.width * image.height / 40) << image.name << ": something is drawn";
        EXPECT_GT(soft, 0) << image.name << ": edges are smoothed";
        EXPECT_EQ(AlphaAt(image, 0, 0), 0) << image.name << ": round or inset, its corner is clear";
    }
    EXPECT_EQ(names, expected);

    // A few shapes that must read at their size.
    EXPECT_EQ(AlphaAt(*Find(art, "circle"), 48, 48), 255);
    EXPECT_EQ(AlphaAt(*Find(art, "ring"), 48, 48), 0) << "the ring is open";
    EXPECT_EQ(AlphaAt(*Find(art, "selection_frame"), 48, 48), 0) << "the frame shows the cell through it";
    EXPECT_EQ(AlphaAt(*Find(art, "selection_frame"), 48, 2), 255);
    EXPECT_EQ(AlphaAt(*Find(art, "loupe_frame"), 48, 48), 0);
    EXPECT_EQ(AlphaAt(*Find(art, "bulb_on"), 48, 42), 255) << "a lit bulb is filled";
    EXPECT_EQ(AlphaAt(*Find(art, "bulb_off"), 48, 42), 0) << "an unlit one is an outline";
    EXPECT_EQ(AlphaAt(*Find(art, "bomb"), 42, 66), 255);
    EXPECT_NE(Find(art, "brush_single")->pixels, Find(art, "brush_plural")->pixels);
    EXPECT_NE(Find(art, "ok")->pixels, Find(art, "completion_mark")->pixels);
}

TEST(UiArt, TwoRunsWriteTheSameFilesAndLeaveTheBoardArtAlone) {
    testsupport::TempFolder folder;
    const auto a = folder.Path() / "a", b = folder.Path() / "b";
    ASSERT_TRUE(tesselka::art::GenerateArt(a));
    ASSERT_TRUE(tesselka::art::GenerateUiArt(a / tesselka::art::kUiArtFolder));
    ASSERT_TRUE(tesselka::art::GenerateUiArt(b));
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(b)) {
        ++files;
        EXPECT_EQ(engine::storage::ReadFile(entry.path()),
                  engine::storage::ReadFile(a / tesselka::art::kUiArtFolder / entry.path().filename()))
            << entry.path();
    }
    EXPECT_EQ(files, 18);
    // The board art beside it is still the board art alone, and a second
    // board run keeps the UI folder.
    ASSERT_TRUE(tesselka::art::GenerateArt(a));
    int boardFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(a)) boardFiles += entry.path().extension() == ".png";
    EXPECT_EQ(boardFiles, 32);
    EXPECT_TRUE(std::filesystem::exists(a / tesselka::art::kUiArtFolder / "lasso.png"));
}

}  // namespace
