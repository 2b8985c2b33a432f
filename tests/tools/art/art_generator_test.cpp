// The board art: the same pictures on every run, each digit inside its
// box, dark on transparent.

#include "tools/art/ArtGenerator.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/storage/Files.h"
#include "tests/support/TestRuntime.h"

namespace {

using tesselka::art::ArtImage;

// Built on first use and shared by the tests in this process. If the build fails, the failure is
// recorded once, in the test that asked first, and the list stays empty, so Find returns null from
// then on.
const std::vector<ArtImage>& Art() {
    static const std::vector<ArtImage> art = [] {
        std::string error;
        auto images = tesselka::art::BuildArt(tesselka::art::kDigitFont, &error);
        EXPECT_TRUE(images.has_value()) << error;
        return images.value_or(std::vector<ArtImage>{});
    }();
    return art;
}

// The pointer stays valid for the whole run, because it points into the static list of Art().
const ArtImage* Find(const std::string& name) {
    for (const ArtImage& image : Art())
        if (image.name == name) return &image;
    return nullptr;
}

TEST(ArtGenerator, EveryDigitOfEverySetIsDarkOnTransparentInsideItsBox) {
    for (const auto& set : tesselka::art::DigitSets()) {
        for (const std::string& digit : tesselka::art::DigitNames()) {
            const ArtImage* image = Find(digit + set.suffix);
            ASSERT_NE(image, nullptr) << digit << set.suffix;
            EXPECT_EQ(image->width, set.width);
            EXPECT_EQ(image->height, set.height);
            ASSERT_EQ(image->pixels.size(), static_cast<std::size_t>(set.width * set.height));
            int inked = 0, clear = 0;
            for (const engine::Color32& p : image->pixels) {
                if (p.a == 0) {
                    // A fully transparent pixel must have zero colour too, so no stray colour
                    // hides behind alpha 0.
                    EXPECT_EQ(p, (engine::Color32{0, 0, 0, 0}));
                    ++clear;
                } else {
                    // The three channels must sum to less than 192, an average below 64: {60, 60,
                    // 60} gives 180 and passes, {64, 64, 64} gives 192 and fails. Partly
                    // transparent edge pixels count as ink as well.
                    EXPECT_LT(p.r + p.g + p.b, 3 * 64) << image->name << ": ink is dark";
                    ++inked;
                }
            }
            // The two minimums catch a blank or a nearly filled box: a 40 x 40 box needs at least
            // 200 inked and 400 clear pixels.
            EXPECT_GE(inked, set.width * set.height / 8) << image->name;
            EXPECT_GE(clear, set.width * set.height / 4) << image->name;
        }
    }
    // Digits differ from each other.
    EXPECT_NE(Find("number_one")->pixels, Find("number_seven")->pixels);
    EXPECT_NE(Find("number_six1")->pixels, Find("number_nine1")->pixels);
}

TEST(ArtGenerator, TheCellFrameIsWhiteInsideAndTheLoupeBackOpaque) {
    const ArtImage* cell = Find("grid_cell");
    ASSERT_NE(cell, nullptr);
    const int side = cell->width;
    ASSERT_EQ(cell->height, side);
    auto at = [&](int x, int y) { return cell->pixels[static_cast<std::size_t>(y * side + x)]; };
    EXPECT_EQ(at(side / 2, side / 2), (engine::Color32{255, 255, 255, 255}));
    // Each step checks one pixel on each of the four edges, which must be darker than white in
    // red; opacity is checked along row 0.
    for (int i = 0; i < side; ++i) {
        EXPECT_LT(at(i, 0).r, 255);
        EXPECT_LT(at(0, i).r, 255);
        EXPECT_LT(at(i, side - 1).r, 255);
        EXPECT_LT(at(side - 1, i).r, 255);
        EXPECT_EQ(at(i, 0).a, 255);
    }
    const ArtImage* loupe = Find("loupeBack");
    ASSERT_NE(loupe, nullptr);
    for (const engine::Color32& p : loupe->pixels) EXPECT_EQ(p.a, 255);
}

TEST(ArtGenerator, TwoRunsWriteTheSameFilesAndDropStaleOnes) {
    testsupport::TempFolder folder;
    const auto a = folder.Path() / "a", b = folder.Path() / "b";
    ASSERT_TRUE(engine::storage::CreateDirectories(b));
    // Planted before the run, so that GenerateArt has a leftover to remove from b.
    ASSERT_TRUE(engine::storage::WriteFileAtomic(b / "number_ten.png", std::string_view("old")));
    ASSERT_TRUE(tesselka::art::GenerateArt(a));
    ASSERT_TRUE(tesselka::art::GenerateArt(b));
    EXPECT_FALSE(std::filesystem::exists(b / "number_ten.png"));
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(a)) {
        ++files;
        EXPECT_EQ(engine::storage::ReadFile(entry.path()), engine::storage::ReadFile(b / entry.path().filename()))
            << entry.path();
    }
    // The exact count also keeps the loop from passing on an empty folder; it must change when a
    // picture is added or removed.
    EXPECT_EQ(files, 32);
    // A font file that does not exist must make the generator report failure.
    EXPECT_FALSE(tesselka::art::GenerateArt(folder.Path() / "c", folder.Path() / "no-font.ttf"));
}

}  // namespace
