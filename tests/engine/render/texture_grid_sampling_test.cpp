// The grid sampler against the per-sample one: every sample must be the
// same bytes, for odd and even sizes, both wrap modes and coordinates far
// outside the texture or not finite.

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

#include "engine/render/TextureSampling.h"

namespace {

using engine::Color32;
using engine::Texture2D;
using engine::WrapMode;

// Draws four bytes per pixel from the caller's generator, so each texture in a test gets different
// pixels while the fixed seed keeps a failure repeatable. The width is widened before the
// multiplication, so the pixel count is not computed in int.
void FillRandom(Texture2D& texture, std::mt19937& rng) {
    std::vector<Color32> pixels(static_cast<std::size_t>(texture.Width()) * texture.Height());
    for (auto& p : pixels)
        p = Color32{static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()),
                    static_cast<std::uint8_t>(rng())};
    texture.SetPixels32(pixels);
}

// Fails with the first sample that differs.
void ExpectSameAsPerSample(const Texture2D& texture, const std::vector<float>& us, const std::vector<float>& vs) {
    // The buffer starts with a marker colour, so a sample the grid sampler skips shows up as a
    // mismatch instead of passing as zero.
    std::vector<Color32> grid(us.size() * vs.size(), Color32{1, 2, 3, 4});
    ASSERT_TRUE(engine::SampleBilinearGrid(texture, us, vs, grid));
    // Rows of v lie one after another, each us.size() long. An ASSERT failure leaves only this
    // helper, so the calling test still goes on to its next size or mode.
    for (std::size_t j = 0; j < vs.size(); ++j)
        for (std::size_t i = 0; i < us.size(); ++i)
            ASSERT_EQ(grid[i + j * us.size()], engine::SampleBilinear(texture, us[i], vs[j]).ToBytes())
                << texture.Width() << " x " << texture.Height() << " at (" << us[i] << ", " << vs[j] << ")";
}

// Output pixel x of n samples at x / n, as halving an image does.
std::vector<float> Steps(int n) {
    std::vector<float> out(static_cast<std::size_t>(n));
    // Starts at 0 and stays below 1: n = 4 gives 0, 0.25, 0.5, 0.75.
    for (int i = 0; i < n; ++i) out[static_cast<std::size_t>(i)] = static_cast<float>(i) / static_cast<float>(n);
    return out;
}

TEST(TextureGridSampling, HalvingGivesTheBytesOfThePerSampleSampler) {
    std::mt19937 rng(11);
    const struct {
        int w, h;
    } sizes[] = {{1024, 1024}, {1023, 767}, {767, 1023}, {2, 3}, {3, 2}, {1, 1}, {1, 9}, {5, 7}, {64, 1}, {257, 129}};
    for (const auto& s : sizes) {
        for (WrapMode mode : {WrapMode::Repeat, WrapMode::Clamp}) {
            Texture2D texture(s.w, s.h);
            FillRandom(texture, rng);
            texture.SetWrap(mode);
            // Integer halving makes 1023 into 511 samples, so the step is not a whole number of
            // pixels. The max keeps a side of 1 from asking for an empty grid.
            ExpectSameAsPerSample(texture, Steps(std::max(s.w / 2, 1)), Steps(std::max(s.h / 2, 1)));
            // Other grids: the full size, a third, a stretch.
            ExpectSameAsPerSample(texture, Steps(s.w), Steps(std::max(s.h / 3, 1)));
            ExpectSameAsPerSample(texture, Steps(s.w * 2 + 1), Steps(3));
        }
    }
}

TEST(TextureGridSampling, CoordinatesOutsideOrNotFiniteMatchThePerSampleSampler) {
    std::mt19937 rng(12);
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 3e38 is finite, but times a width of 7 it exceeds the float range, and 1e9 times 7 no longer
    // fits a 32-bit int.
    const std::vector<float> coordinates = {0.0f, 1.0f, -0.0f, 0.5f, 0.999999f, 1.000001f, -0.25f, -1.0f, -7.3f, 3.75f,
                                            1e9f, -1e9f, 3e38f, -3e38f, 1e-30f, inf, -inf, nan};
    for (const auto& [w, h] : {std::pair{7, 5}, {1, 1}, {16, 3}}) {
        for (WrapMode mode : {WrapMode::Repeat, WrapMode::Clamp}) {
            Texture2D texture(w, h);
            FillRandom(texture, rng);
            texture.SetWrap(mode);
            ExpectSameAsPerSample(texture, coordinates, coordinates);
        }
    }
}

TEST(TextureGridSampling, AnEmptyTextureGivesTransparentBlackAndAShortOutputIsRefused) {
    Texture2D empty(0, 0);
    std::vector<Color32> out(6, Color32{9, 9, 9, 9});
    // Three by two samples fill all six entries, replacing the nines.
    ASSERT_TRUE(engine::SampleBilinearGrid(empty, Steps(3), Steps(2), out));
    for (const Color32& c : out) EXPECT_EQ(c, (Color32{0, 0, 0, 0}));

    Texture2D texture(4, 4);
    std::vector<Color32> shortOut(5, Color32{9, 9, 9, 9});
    // Five entries cannot hold six samples, and the refusal must come before anything is written.
    EXPECT_FALSE(engine::SampleBilinearGrid(texture, Steps(3), Steps(2), shortOut));
    for (const Color32& c : shortOut) EXPECT_EQ(c, (Color32{9, 9, 9, 9}));
    std::vector<Color32> none;
    // An empty axis means no samples, so an empty output is large enough.
    EXPECT_TRUE(engine::SampleBilinearGrid(texture, {}, Steps(2), none));
    EXPECT_TRUE(engine::SampleBilinearGrid(texture, Steps(2), {}, none));
}

}  // namespace
