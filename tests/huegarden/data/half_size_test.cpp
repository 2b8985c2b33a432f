// A progress picture is halved for its PNG; the halving must give the bytes
// of sampling each output pixel (x, y) at (x / W, y / H) of the layer, for
// odd sizes as for even ones.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/render/TextureSampling.h"
#include "src/huegarden/data/HistoricalManager.h"

namespace {

using engine::Color32;
using huegarden::HistoricalManager;

TEST(HalfSize, EveryPixelIsThePerPixelBilinearSample) {
    std::mt19937 rng(3);
    const struct {
        int w, h;
    } sizes[] = {{1024, 1024}, {1023, 767}, {2, 3}, {3, 3}, {5, 2}, {2, 2}, {9, 1024}};
    for (const auto& s : sizes) {
        for (engine::WrapMode mode : {engine::WrapMode::Repeat, engine::WrapMode::Clamp}) {
            engine::Texture2D layer(s.w, s.h);
            std::vector<Color32> pixels(static_cast<std::size_t>(s.w) * s.h);
            // Flat areas and noise, as a half-coloured picture has both.
            for (std::size_t i = 0; i < pixels.size(); ++i)
                pixels[i] = (i / 37) % 3 == 0 ? Color32{235, 235, 235, 255}
                                              : Color32{static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()),
                                                        static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng())};
            layer.SetPixels32(pixels);
            layer.SetWrap(mode);
            const auto half = HistoricalManager::HalfSize(layer);
            ASSERT_TRUE(half);
            const int W = s.w / 2, H = s.h / 2;
            ASSERT_EQ(half->Width(), W);
            ASSERT_EQ(half->Height(), H);
            const auto out = half->Pixels32();
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x)
                    ASSERT_EQ(out[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * W],
                              engine::SampleBilinear(layer, static_cast<float>(x) / static_cast<float>(W),
                                                     static_cast<float>(y) / static_cast<float>(H))
                                  .ToBytes())
                        << s.w << " x " << s.h << " at " << x << ", " << y;
        }
    }
    EXPECT_FALSE(HistoricalManager::HalfSize(engine::Texture2D(1, 8)));
}

}  // namespace
