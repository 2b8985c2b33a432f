/*
 * Pins how colours become bytes and how a texture stores, reads, replaces and refuses pixels.
 * Float colours are rounded to bytes on the way in, so the texture tests read back byte values or
 * exact fractions of 255. The format decides which channels survive a write. Refused calls are
 * checked twice: the pixels or size must be unchanged, and a log capture, opened before those
 * calls, counts the error lines.
 */
#include "engine/render/Texture2D.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TestRuntime.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Texture2D;
using engine::TextureFormat;

// A span has no equality operator, and a snapshot is needed to compare the pixels before and after
// a write.
std::vector<Color32> Copy(std::span<const Color32> pixels) { return {pixels.begin(), pixels.end()}; }

// Covers the clamping at both ends, NaN giving 0, and ties: 0.5 goes to 0, while 1.5 and 2.5 both
// go to 2.
TEST(ColorTest, ChannelsRoundToTheNearestByteHalvesToEven) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float value;
        int expected;
    } cases[] = {
        {-1.0f, 0},           {0.0f, 0},
        {0.4f / 255, 0},      {0.5f / 255, 0},  // exactly half: to even
        {0.5f / 255 + 1e-6f, 1}, {0.6f / 255, 1},
        {1.5f / 255, 2},      {2.5f / 255, 2},
        {127.5f / 255, 128},  {128.5f / 255, 128},
        {254.5f / 255, 254},  {1.0f, 255},
        {1.7f, 255},          {nan, 0},
    };
    for (const auto& c : cases) {
        const Color32 bytes = Color{c.value, c.value, c.value, c.value}.ToBytes();
        EXPECT_EQ(bytes.r, c.expected) << c.value * 255;
        EXPECT_EQ(bytes.a, c.expected) << c.value * 255;
    }
    // Channels are independent.
    EXPECT_EQ((Color{0.0f, 0.2f, 0.6f, 1.0f}.ToBytes()), (Color32{0, 51, 153, 255}));
}

// Tries the closest floats on either side of each tie, where a shortcut such as adding 0.5 and
// truncating would differ. The loop stops at 254 because the next half step would lie above 1.
TEST(ColorTest, RoundingMatchesNearbyintAroundEveryHalfStep) {
    for (int b = 0; b < 255; ++b) {
        const float half = (static_cast<float>(b) + 0.5f) / 255.0f;
        for (float v : {std::nextafter(half, 0.0f), half, std::nextafter(half, 1.0f)}) {
            // The expected value is taken from the float product, which may itself round onto or
            // off the tie. nearbyint rounds halves to even in the default rounding mode.
            const auto expected = static_cast<int>(std::nearbyint(v * 255.0f));
            ASSERT_EQ((Color{v, 0, 0, 0}.ToBytes().r), expected) << b << " " << v;
        }
    }
}

TEST(ColorTest, BytesReadBackAsByteOver255AndConvertBackUnchanged) {
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        const Color c = Color::FromBytes(Color32{byte, byte, byte, byte});
        // Exact equality is intended: multiplying by a rounded 1 / 255 could differ in the last
        // bit.
        ASSERT_EQ(c.r, static_cast<float>(b) / 255.0f);
        ASSERT_EQ(c.ToBytes(), (Color32{byte, byte, byte, byte}));
    }
}

TEST(Texture2DTest, PixelXYIsIndexXPlusYTimesWidth) {
    Texture2D texture(4, 3);
    texture.SetPixel32(2, 1, Color32{9, 8, 7, 6});
    EXPECT_EQ(texture.Pixels32()[2 + 1 * 4], (Color32{9, 8, 7, 6}));
    // 0.5 * 255 is 127.5, a tie that goes to the even 128, so the read below returns 128 / 255 and
    // not 0.5.
    texture.SetPixel(3, 2, Color{1.0f, 0.5f, 0.0f, 0.2f});
    EXPECT_EQ(texture.Pixels32()[3 + 2 * 4], (Color32{255, 128, 0, 51}));
    EXPECT_EQ(texture.GetPixel(3, 2), (Color{1.0f, 128 / 255.0f, 0.0f, 51 / 255.0f}));
}

TEST(Texture2DTest, NewAndReinitialisedTexturesAreTransparentBlack) {
    Texture2D texture(3, 2);
    for (const Color32& c : texture.Pixels32()) EXPECT_EQ(c, Color32{});
    texture.SetPixel32(0, 0, Color32{1, 1, 1, 1});
    // The new size also clears the contents, so the pixel written above must not show up among the
    // five.
    texture.Reinitialize(5, 1);
    EXPECT_EQ(texture.Width(), 5);
    EXPECT_EQ(texture.Height(), 1);
    EXPECT_EQ(Copy(texture.Pixels32()), std::vector<Color32>(5, Color32{}));
}

TEST(Texture2DTest, ReadsOutsideAreClampedWritesOutsideIgnored) {
    Texture2D texture(3, 2);
    texture.SetPixel32(0, 1, Color32{10, 0, 0, 255});
    texture.SetPixel32(2, 0, Color32{20, 0, 0, 255});
    // Each axis is clamped separately: (-5, 1) reads (0, 1), and (7, -3) reads (2, 0).
    EXPECT_EQ(texture.GetPixel32(-5, 1).r, 10);
    EXPECT_EQ(texture.GetPixel32(0, 99).r, 10);
    EXPECT_EQ(texture.GetPixel32(7, -3).r, 20);

    const auto before = Copy(texture.Pixels32());
    // Each axis needs its own check. (3, 0) has index 3 in a texture 3 wide, which is inside the
    // storage but belongs to pixel (0, 1).
    for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}}) texture.SetPixel32(x, y, Color32{99, 99, 99, 99});
    EXPECT_EQ(Copy(texture.Pixels32()), before);
}

TEST(Texture2DTest, BlocksAreRowsBottomFirstAndMustFit) {
    Texture2D texture(4, 4);
    // A 2 x 3 block at (1, 1): colours row by row, bottom row first.
    std::vector<Color> block;
    // Red holds the colour's position i in the block, which lands at (1 + i % 2, 1 + i / 2); i = 5
    // goes to (2, 3).
    for (int i = 0; i < 6; ++i) block.push_back(Color{i / 255.0f, 0, 0, 1});
    texture.SetPixels(1, 1, 2, 3, block);
    EXPECT_EQ(texture.GetPixel32(1, 1).r, 0);
    EXPECT_EQ(texture.GetPixel32(2, 1).r, 1);
    EXPECT_EQ(texture.GetPixel32(1, 2).r, 2);
    EXPECT_EQ(texture.GetPixel32(2, 3).r, 5);
    EXPECT_EQ(texture.GetPixel32(0, 1), Color32{});  // untouched outside the block
    EXPECT_EQ(texture.GetPixel32(3, 3), Color32{});
    EXPECT_EQ(texture.GetPixels(1, 1, 2, 3), block);
    EXPECT_EQ(texture.GetPixels().size(), 16u);
    EXPECT_EQ(texture.GetPixels()[1 + 1 * 4], block[0]);

    testsupport::LogCapture log(engine::LogType::Error);
    const auto before = Copy(texture.Pixels32());
    const std::vector<Color> many(100, Color{1, 1, 1, 1});
    texture.SetPixels(3, 3, 2, 1, many);                                // sticks out
    texture.SetPixels(-1, 0, 1, 1, many);                               // negative start
    texture.SetPixels(0, 0, 2, 2, std::span(many).first(3));            // too few colours
    texture.SetPixels(std::span(many).first(15));                       // whole texture, wrong count
    texture.SetPixels32(std::vector<Color32>(17, Color32{1, 1, 1, 1})); // whole texture, wrong count
    // The bounds check has to reject this start without relying on x + width, which overflows int.
    texture.SetPixels(0x7FFFFFFF, 0, 2, 1, many);                       // sum beyond int
    EXPECT_EQ(Copy(texture.Pixels32()), before);
    EXPECT_TRUE(texture.GetPixels(2, 2, 3, 1).empty());
    EXPECT_TRUE(texture.GetPixels(0, 0, -1, 1).empty());
    // One line for each of the six refused writes and the two refused reads.
    EXPECT_EQ(log.Messages().size(), 8u);
}

// Goes through each way of writing pixels, since every one of them has to force alpha to 255 for a
// format without alpha.
TEST(Texture2DTest, FormatsWithoutAlphaReadOpaqueWhateverIsWritten) {
    Texture2D texture(2, 2, TextureFormat::RGB24);
    EXPECT_EQ(texture.GetPixel32(0, 0), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(texture.Pixels32()[3].a, 255);

    texture.SetPixel(0, 0, Color{0.2f, 0.4f, 0.6f, 0.0f});
    EXPECT_EQ(texture.GetPixel32(0, 0), (Color32{51, 102, 153, 255}));
    texture.SetPixel32(1, 0, Color32{1, 2, 3, 4});
    EXPECT_EQ(texture.GetPixel(1, 0).a, 1.0f);
    texture.SetPixels(0, 1, 2, 1, std::vector<Color>(2, Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(texture.GetPixels(0, 1, 2, 1)[1].a, 1.0f);
    texture.SetPixels32(std::vector<Color32>(4, Color32{5, 5, 5, 0}));
    for (const Color32& c : texture.Pixels32()) EXPECT_EQ(c.a, 255);

    // A bulk writer that breaks the rule is never read back, and Apply
    // repairs the stored pixels.
    texture.MutablePixels32()[2].a = 7;
    // The stored alpha is still 7 here; both reads supply 255 themselves, and only Apply changes
    // the stored byte.
    EXPECT_EQ(texture.GetPixel32(0, 1).a, 255);
    EXPECT_EQ(texture.GetPixels()[2].a, 1.0f);
    texture.Apply();
    EXPECT_EQ(texture.Pixels32()[2].a, 255);

    // The format outlives the new size, so the cleared pixel is opaque black instead of
    // transparent.
    texture.Reinitialize(1, 1);
    EXPECT_EQ(texture.GetPixel32(0, 0), (Color32{0, 0, 0, 255}));

    // An alpha-only texture keeps white colour channels.
    Texture2D mask(1, 1, TextureFormat::Alpha8);
    // The mirror case: the written colour is dropped and only alpha 90 is kept.
    mask.SetPixel32(0, 0, Color32{1, 2, 3, 90});
    EXPECT_EQ(mask.GetPixel32(0, 0), (Color32{255, 255, 255, 90}));
}

// Each case is one pixel in the format's own layout, so the byte count also differs: four, three
// or one.
TEST(Texture2DTest, RawDataFollowsTheFormatsByteOrder) {
    const struct {
        TextureFormat format;
        std::vector<std::uint8_t> bytes;
        Color32 expected;
    } cases[] = {
        {TextureFormat::RGBA32, {10, 20, 30, 40}, {10, 20, 30, 40}},
        {TextureFormat::ARGB32, {40, 10, 20, 30}, {10, 20, 30, 40}},
        {TextureFormat::BGRA32, {30, 20, 10, 40}, {10, 20, 30, 40}},
        {TextureFormat::RGB24, {10, 20, 30}, {10, 20, 30, 255}},
        {TextureFormat::Alpha8, {40}, {255, 255, 255, 40}},
    };
    for (const auto& c : cases) {
        Texture2D texture(1, 1, c.format);
        ASSERT_TRUE(texture.LoadRawTextureData(c.bytes));
        EXPECT_EQ(texture.GetPixel32(0, 0), c.expected) << static_cast<int>(c.format);
    }
    testsupport::LogCapture log(engine::LogType::Error);
    Texture2D texture(2, 1);
    // Two pixels of four bytes need 8 bytes; with 7 the load fails as a whole and not even the
    // first pixel is filled.
    EXPECT_FALSE(texture.LoadRawTextureData(std::vector<std::uint8_t>(7, 1)));
    EXPECT_EQ(texture.GetPixel32(0, 0), Color32{});
}

TEST(Texture2DTest, EveryChangeAdvancesTheRevision) {
    Texture2D texture(2, 2);
    auto revision = texture.Revision();
    // Moves the baseline forward on each call, so every check sees only the changes made since the
    // previous one.
    auto advanced = [&] {
        const bool moved = texture.Revision() > revision;
        revision = texture.Revision();
        return moved;
    };
    texture.SetPixel32(0, 0, Color32{1, 1, 1, 1});
    EXPECT_TRUE(advanced());
    texture.SetPixels(std::vector<Color>(4));
    EXPECT_TRUE(advanced());
    texture.SetFilter(engine::FilterMode::Point);
    EXPECT_TRUE(advanced());
    // Counts as a change even with no pixel written since the last check.
    texture.Apply();
    EXPECT_TRUE(advanced());
    texture.Reinitialize(3, 3);
    EXPECT_TRUE(advanced());
    texture.SetPixel32(-1, 0, Color32{});  // ignored write
    EXPECT_FALSE(advanced());
}

TEST(Texture2DTest, ReplaceContentTakesAMatchingPictureOnly) {
    Texture2D texture(1, 1, TextureFormat::RGB24);
    testsupport::LogCapture log(engine::LogType::Error);
    // Three colours cannot fill 2 x 2, and the refusal must leave both the old size and the old
    // format in place.
    EXPECT_FALSE(texture.ReplaceContent(2, 2, TextureFormat::RGBA32, std::vector<Color32>(3)));
    EXPECT_EQ(texture.Width(), 1);
    EXPECT_EQ(texture.Format(), TextureFormat::RGB24);

    std::vector<Color32> pixels = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    ASSERT_TRUE(texture.ReplaceContent(2, 1, TextureFormat::RGB24, std::move(pixels)));
    EXPECT_EQ(texture.Width(), 2);
    // An RGB24 picture drops the alpha it was given.
    EXPECT_EQ(Copy(texture.Pixels32()), (std::vector<Color32>{{1, 2, 3, 255}, {5, 6, 7, 255}}));
}

// A negative side becomes 0 and an oversized one is cut to the maximum, with one error line each.
TEST(Texture2DTest, InvalidSizesAreLoggedAndBounded) {
    testsupport::LogCapture log(engine::LogType::Error);
    Texture2D negative(-3, 2);
    EXPECT_EQ(negative.Width(), 0);
    EXPECT_TRUE(negative.Pixels32().empty());
    EXPECT_EQ(negative.GetPixel32(0, 0), Color32{});  // nothing to read, no crash
    negative.SetPixel32(0, 0, Color32{1, 1, 1, 1});
    Texture2D wide(engine::kMaxTextureSize + 1, 1);
    EXPECT_EQ(wide.Width(), engine::kMaxTextureSize);
    // Reading and writing the empty texture must add no lines of their own.
    EXPECT_EQ(log.Messages().size(), 2u);
}

}  // namespace
