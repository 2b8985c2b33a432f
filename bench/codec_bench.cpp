// Encode and decode of a 2048 x 2048 picture, the size of the largest
// pictures the games load and save.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/codec/Image.h"
#include "engine/log/Log.h"

namespace {

using engine::Color32;
constexpr int kSide = 2048;

// Flat-coloured regions, as in colouring art and progress images.
std::vector<Color32> FlatArt() {
    std::vector<Color32> pixels(static_cast<std::size_t>(kSide) * kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // A region is a block 97 pixels wide and 61 high, numbered 0 to 22. At (100, 70) both
            // divisions give 1, so the number is (31 + 17) % 23 = 2 and the colour is 22, 74, 10
            // with alpha 255.
            const int region = ((x / 97) * 31 + (y / 61) * 17) % 23;
            // Green reaches 22 * 37 = 814 and wraps to a byte, which still gives one flat value
            // per region. Regions divisible by three get alpha 0, so the encoder meets transparent
            // areas too.
            pixels[x + static_cast<std::size_t>(y) * kSide] =
                Color32{static_cast<std::uint8_t>(region * 11), static_cast<std::uint8_t>(region * 37),
                        static_cast<std::uint8_t>(region * 5), static_cast<std::uint8_t>(region % 3 ? 255 : 0)};
        }
    }
    return pixels;
}

// Smooth shading with a little noise, as in a photo or a 3D render.
std::vector<Color32> Shaded() {
    std::vector<Color32> pixels(static_cast<std::size_t>(kSide) * kSide);
    // The fixed seed makes every call return the same picture, so runs stay comparable.
    std::uint32_t seed = 12345;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            seed = seed * 1664525u + 1013904223u;
            // The top three bits give noise from 0 to 7; the low bits of such a generator repeat
            // in short cycles.
            const int noise = static_cast<int>(seed >> 29);
            // The shifts bring each term to 0 to 255, and the noise can then pass the byte: at x =
            // 2047 with noise 7, red is 262 and wraps to 6. Near the far edges dark specks
            // therefore lie among bright pixels.
            pixels[x + static_cast<std::size_t>(y) * kSide] =
                Color32{static_cast<std::uint8_t>((x >> 3) + noise), static_cast<std::uint8_t>((y >> 3) + noise),
                        static_cast<std::uint8_t>(((x + y) >> 4) + noise), 255};
        }
    }
    return pixels;
}

// The picture is made before the loop, so only the encode is timed, with the release of its
// result.
void BM_EncodePng(benchmark::State& state, std::vector<Color32> (*make)()) {
    const auto pixels = make();
    std::size_t size = 0;
    for (auto _ : state) {
        auto bytes = engine::codec::EncodePng(kSide, kSide, pixels);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes);
    }
    // The size of the last encode, shown beside the time because a quicker encode may simply
    // compress less.
    state.counters["bytes"] = static_cast<double>(size);
}

void BM_DecodePng(benchmark::State& state, std::vector<Color32> (*make)()) {
    const auto bytes = engine::codec::EncodePng(kSide, kSide, make());
    for (auto _ : state) {
        auto image = engine::codec::DecodeImage(bytes);
        benchmark::DoNotOptimize(image);
    }
}

void BM_EncodeJpeg(benchmark::State& state) {
    const auto pixels = Shaded();
    std::size_t size = 0;
    for (auto _ : state) {
        auto bytes = engine::codec::EncodeJpeg(kSide, kSide, pixels, static_cast<int>(state.range(0)));
        size = bytes.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(size);
}

void BM_DecodeJpeg(benchmark::State& state) {
    // The quality, 75 or 100 as registered below, shapes the bytes to be decoded; this encode is
    // not timed.
    const auto bytes = engine::codec::EncodeJpeg(kSide, kSide, Shaded(), static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto image = engine::codec::DecodeImage(bytes);
        benchmark::DoNotOptimize(image);
    }
}

void BM_LoadImage(benchmark::State& state) {
    const auto bytes = engine::codec::EncodePng(kSide, kSide, FlatArt());
    // The same texture takes every load, so only the first pass starts from 1 x 1.
    engine::Texture2D texture(1, 1, engine::TextureFormat::RGB24);
    for (auto _ : state) benchmark::DoNotOptimize(engine::codec::LoadImage(texture, bytes));
}

// Whole-texture colour writes and reads, as the games' image filters do.
void BM_TextureSetPixels(benchmark::State& state) {
    engine::Texture2D texture(kSide, kSide);
    std::vector<engine::Color> colors(static_cast<std::size_t>(kSide) * kSide, engine::Color{0.2f, 0.4f, 0.6f, 0.8f});
    for (auto _ : state) texture.SetPixels(colors);
}

void BM_TextureGetPixels(benchmark::State& state) {
    engine::Texture2D texture(kSide, kSide);
    for (auto _ : state) {
        auto colors = texture.GetPixels();
        benchmark::DoNotOptimize(colors);
    }
}

BENCHMARK_CAPTURE(BM_EncodePng, flat, FlatArt)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EncodePng, shaded, Shaded)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodePng, flat, FlatArt)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodePng, shaded, Shaded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeJpeg)->Arg(75)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeJpeg)->Arg(75)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextureSetPixels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextureGetPixels)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
