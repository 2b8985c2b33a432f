// Reducing photo-like pictures to grid-picture palettes: the full-size case
// (2048 x 2048 to 50 colours), the 1 MP case at 16 colours (at most 37 ms),
// a 40 x 40 grid picture at 50 colours (under 1 ms), and the colour check
// on 1 MP (under 10 ms).

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/render/Texture2D.h"
#include "src/library/TextureColoring.h"
#include "src/library/TextureColorsReducer.h"

namespace {

using namespace tesselka;

// Smooth gradients under a few hard-edged rings and fine noise, so that the
// picture has tens of thousands of colours, as a camera photo has.
std::shared_ptr<engine::Texture2D> Photo(int side) {
    auto texture = std::make_shared<engine::Texture2D>(side, side);
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(side) * side);
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const int x = static_cast<int>(i % side), y = static_cast<int>(i / side);
        state = state * 1103515245u + 12345u;
        const int grain = static_cast<int>((state >> 16) & 15) - 8;
        const int ring = ((x - side / 2) * (x - side / 2) + (y - side / 3) * (y - side / 3)) / (side * 8) % 4;
        auto channel = [grain](int v) { return static_cast<std::uint8_t>(std::clamp(v + grain, 0, 255)); };
        pixels[i] = {channel(x * 255 / side), channel(ring * 60 + y * 15 / side), channel(255 - y * 255 / side), 255};
    }
    texture->SetPixels32(pixels);
    return texture;
}

void BM_Reduce(benchmark::State& state) {
    const auto photo = Photo(static_cast<int>(state.range(0)));
    const int colours = static_cast<int>(state.range(1));
    for (auto _ : state) {
        auto result = TextureColorsReducer::Process(*photo, colours);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_Reduce)->Args({2048, 50})->Args({1024, 16})->Args({40, 50})->Unit(benchmark::kMillisecond);

void BM_CheckColours(benchmark::State& state) {
    const auto photo = Photo(1024);
    for (auto _ : state) benchmark::DoNotOptimize(TextureColoring::CheckToNeedConverColor(*photo, 50));
}
BENCHMARK(BM_CheckColours)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
