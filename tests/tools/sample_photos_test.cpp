// The photo-like pictures of the camera and gallery stand-ins: their files
// and sizes, grain enough that every 40 x 40 crop has over 50 colours
// (what a grid picture at the largest quality needs before its colours
// are reduced), transparent areas where asked, and the same bytes twice.

#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/codec/Image.h"
#include "tools/content/SamplePhotos.h"

namespace {

using engine::Color32;

// Counts the different RGBA values in the square of the given side whose corner is at x0, y0.
// Nothing checks the bounds, so the caller must keep the square inside the image. Pixels that
// differ only in alpha count as two colours.
std::size_t ColoursIn(const engine::codec::DecodedImage& image, int x0, int y0, int side) {
    std::set<std::uint32_t> colours;
    for (int y = y0; y < y0 + side; ++y) {
        for (int x = x0; x < x0 + side; ++x) {
            const Color32 c = image.pixels[static_cast<std::size_t>(x + y * image.width)];
            // One byte for each channel, red lowest. Alpha is widened to unsigned before the shift
            // because 255 << 24 does not fit in a signed 32-bit int.
            colours.insert(static_cast<std::uint32_t>(c.r) | c.g << 8 | c.b << 16 | static_cast<std::uint32_t>(c.a) << 24);
        }
    }
    return colours.size();
}

TEST(SamplePhotosTest, TheGalleryAndCameraFilesHaveTheirSizesAndGrain) {
    const auto files = tesselka::content::BuildSamplePhotoFiles();
    const std::map<std::string, std::pair<int, int>> expected{
        {"gallery/landscape.jpg", {1600, 900}},     {"gallery/portrait.png", {900, 1600}},
        {"gallery/square.jpg", {1024, 1024}},       {"gallery/large.jpg", {4000, 3000}},
        {"gallery/tiny.png", {3, 2}},               {"gallery/transparent.png", {256, 256}},
        {"camera/rear_1.jpg", {1280, 720}},         {"camera/rear_2.jpg", {1280, 720}},
        {"camera/rear_3.jpg", {1280, 720}},         {"camera/rear_4.jpg", {1280, 720}},
        {"camera/wide/wide_1.jpg", {1920, 1200}},   {"camera/front/front_1.jpg", {720, 1280}},
        {"camera/front/front_2.jpg", {720, 1280}},
    };
    // A differing count stops the test here, and the lookup of each path below rejects a name that
    // is not in the table.
    ASSERT_EQ(files.size(), expected.size());
    for (const auto& file : files) {
        SCOPED_TRACE(file.path);
        ASSERT_TRUE(expected.contains(file.path));
        const bool jpeg = file.path.ends_with(".jpg");
        // The format is found from the bytes alone, so a PNG stored under a .jpg name fails.
        EXPECT_EQ(engine::codec::DetectImageFormat(file.bytes),
                  jpeg ? engine::codec::ImageFormat::Jpeg : engine::codec::ImageFormat::Png);
        const auto image = engine::codec::DecodeImage(file.bytes);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, expected.at(file.path).first);
        EXPECT_EQ(image->height, expected.at(file.path).second);
        // No 40 x 40 crop fits into the 3 x 2 picture. Its loops would not run, and fewest would
        // pass the check still at SIZE_MAX.
        if (image->width < 40) continue;
        // Crops on a coarse grid over the whole picture, corners included.
        std::size_t fewest = SIZE_MAX;
        // Six steps span the picture: a width of 1600 gives a step of 260 and crops at 0, 260, ...
        // 1560, the last ending at the right edge. The lower limit of 1 keeps the loop moving when
        // a side is 40 to 45 pixels, where the division gives 0.
        for (int y = 0; y + 40 <= image->height; y += std::max(1, (image->height - 40) / 6)) {
            for (int x = 0; x + 40 <= image->width; x += std::max(1, (image->width - 40) / 6)) {
                fewest = std::min(fewest, ColoursIn(*image, x, y, 40));
            }
        }
        EXPECT_GT(fewest, 50u);
        if (file.path == "gallery/transparent.png") {
            std::set<int> alphas;
            for (const Color32& c : image->pixels) alphas.insert(c.a);
            // PNG keeps alpha exactly, so the three values can be looked for as they are, without
            // a tolerance.
            EXPECT_TRUE(alphas.contains(0) && alphas.contains(255) && alphas.contains(128));
        }
    }
}

TEST(SamplePhotosTest, TheSameSeedDrawsTheSamePixels) {
    const auto first = tesselka::content::DrawSamplePhoto(320, 200, 7);
    // Both comparisons use the same size, so only the seed, 7 or 8, can make the pixels differ.
    EXPECT_EQ(first, tesselka::content::DrawSamplePhoto(320, 200, 7));
    EXPECT_NE(first, tesselka::content::DrawSamplePhoto(320, 200, 8));
}

}  // namespace
