// Point-sampled resizing in place: which source pixel each result pixel
// takes, pinned with literal indices, and the same bytes for any number of
// worker threads.

#include "engine/render/TextureScale.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TestRuntime.h"

namespace {

using engine::Color32;
using engine::Texture2D;

// Pixel (x, y) holds x in red and y in green (both below 256), or the low
// and high bytes of x and y for larger pictures.
Color32 At(int x, int y) {
    return {static_cast<std::uint8_t>(x & 0xff), static_cast<std::uint8_t>(y & 0xff),
            static_cast<std::uint8_t>((x >> 8) | ((y >> 8) << 4)), 255};
}

std::unique_ptr<Texture2D> Picture(int w, int h, engine::TextureFormat format = engine::TextureFormat::RGBA32) {
    auto texture = std::make_unique<Texture2D>(w, h, format, false);
    std::vector<Color32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels[static_cast<std::size_t>(x + y * w)] = At(x, y);
    texture->SetPixels32(pixels);
    return texture;
}

TEST(PointScaleTest, EachResultPixelTakesTheSourcePixelAtTheRoundedDownQuotient) {
    struct Case {
        int from, to;
        std::vector<int> indices;
    };
    const Case cases[] = {
        {10, 4, {0, 2, 5, 7}},                // 2.5 and 7.5 round down
        {3, 7, {0, 0, 0, 1, 1, 2, 2}},        // enlarging repeats pixels
        {900, 30, {0, 30, 60, 90}},           // the first four of a crop's grid
        {7, 7, {0, 1, 2, 3, 4, 5, 6}},
        {1200, 1024, {0, 1, 2, 3, 4, 5, 7}},  // 1200 / 1024 = 1.17: 6 is skipped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        const auto owner = Picture(c.from, 2);
        Texture2D& texture = *owner;
        ASSERT_TRUE(engine::PointScale(texture, c.to, 2));
        ASSERT_EQ(texture.Width(), c.to);
        for (std::size_t i = 0; i < c.indices.size(); ++i) {
            const int x = static_cast<int>(i);
            EXPECT_EQ(texture.GetPixel32(x, 1), At(c.indices[i], 1)) << "column " << x;
        }
    }
    // Rows follow the same rule, counted from the bottom.
    const auto tallOwner = Picture(2, 10);
    Texture2D& tall = *tallOwner;
    ASSERT_TRUE(engine::PointScale(tall, 2, 4));
    EXPECT_EQ(tall.GetPixel32(1, 1), At(1, 2));
    EXPECT_EQ(tall.GetPixel32(1, 3), At(1, 7));
}

TEST(PointScaleTest, AnyNumberOfThreadsGivesTheSameBytes) {
    const auto reference = Picture(1001, 777);
    ASSERT_TRUE(engine::PointScale(*reference, 533, 611, 1));
    for (int threads : {0, 2, 3, 7, 8, 611, 5000}) {
        SCOPED_TRACE(threads);
        const auto texture = Picture(1001, 777);
        ASSERT_TRUE(engine::PointScale(*texture, 533, 611, threads));
        ASSERT_EQ(texture->Width(), 533);
        EXPECT_TRUE(std::equal(texture->Pixels32().begin(), texture->Pixels32().end(), reference->Pixels32().begin()));
    }
}

TEST(PointScaleTest, KeepsTheFormatAndFilterAndRefusesAnEmptySize) {
    const auto owner = Picture(8, 8, engine::TextureFormat::RGB24);
    Texture2D& texture = *owner;
    texture.SetFilter(engine::FilterMode::Point);
    ASSERT_TRUE(engine::PointScale(texture, 3, 5));
    EXPECT_EQ(texture.Format(), engine::TextureFormat::RGB24);
    EXPECT_EQ(texture.Filter(), engine::FilterMode::Point);
    EXPECT_EQ(texture.Height(), 5);

    testsupport::LogCapture log(engine::LogType::Error);
    for (auto [w, h] : {std::pair{0, 5}, {3, 0}, {-1, 2}, {engine::kMaxTextureSize + 1, 1}}) {
        EXPECT_FALSE(engine::PointScale(texture, w, h));
    }
    EXPECT_EQ(texture.Width(), 3) << "a refused size leaves the texture as it was";
    EXPECT_TRUE(log.Contains("PointScale"));
    Texture2D empty(0, 0);
    EXPECT_FALSE(engine::PointScale(empty, 4, 4));
}

}  // namespace
