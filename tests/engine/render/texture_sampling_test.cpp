/*
 * Checks single bilinear samples against values worked out by hand, at pixel centres, between
 * pixels and beyond the edges under both wrap modes.
 */
#include <gtest/gtest.h>

#include "engine/render/TextureSampling.h"

namespace {

using engine::Color32;
using engine::SampleBilinear;
using engine::Texture2D;

TEST(TextureSampling, PixelCentresGiveThePixelAndMidpointsBlend) {
    Texture2D texture(2, 2);
    texture.SetPixel32(0, 0, {0, 0, 0, 255});
    texture.SetPixel32(1, 0, {255, 0, 0, 255});
    texture.SetPixel32(0, 1, {0, 255, 0, 255});
    texture.SetPixel32(1, 1, {255, 255, 0, 255});
    texture.SetWrap(engine::WrapMode::Clamp);
    // The centre of pixel x is at (x + 0.5) / width, so pixel 1 of 2 is at 0.75.
    EXPECT_EQ(SampleBilinear(texture, 0.75f, 0.25f).ToBytes(), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(SampleBilinear(texture, 0.25f, 0.75f).ToBytes(), (Color32{0, 255, 0, 255}));
    const auto mid = SampleBilinear(texture, 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(mid.r, 0.5f);
    EXPECT_FLOAT_EQ(mid.g, 0.5f);
    // Clamped: the corner beyond the texture is the corner pixel.
    EXPECT_EQ(SampleBilinear(texture, -3.0f, 9.0f).ToBytes(), (Color32{0, 255, 0, 255}));
}

TEST(TextureSampling, RepeatWrapsAcrossTheEdge) {
    Texture2D texture(4, 1);
    texture.SetPixel32(0, 0, {0, 0, 0, 255});
    texture.SetPixel32(3, 0, {200, 0, 0, 255});
    texture.SetWrap(engine::WrapMode::Repeat);
    // u = 0 lies halfway between pixel 3 (wrapped) and pixel 0.
    EXPECT_EQ(SampleBilinear(texture, 0.0f, 0.5f).ToBytes().r, 100);
    // A whole number of repeats lands on u = 0 again, blending pixels 3 and 0. Both are opaque,
    // while the unset pixels 1 and 2 have alpha 0.
    EXPECT_EQ(SampleBilinear(texture, 1e9f, 0.5f).ToBytes().a, 255);
    Texture2D empty(0, 0);
    EXPECT_EQ(SampleBilinear(empty, 0.5f, 0.5f).a, 0.0f);
}

}  // namespace
