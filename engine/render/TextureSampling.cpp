/*
 * Samples a texture on the CPU with bilinear filtering, either at one point as floats or over a
 * grid of coordinates as bytes. Both paths turn each coordinate into a Footprint of two pixels and
 * a weight, then blend across and finally up. They read the stored pixels directly and apply the
 * texture's wrap mode, but not its filter mode. Coordinates that are not finite, and textures
 * without pixels, give transparent black.
 */
#include "engine/render/TextureSampling.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// The remainder in C++ keeps the sign of i, so a negative one is moved up by size: -1 in a size of
// 4 becomes 3. The size must be above 0, which both samplers check before they get here.
int Wrap(int i, int size, WrapMode mode) {
    if (mode == WrapMode::Clamp) return i < 0 ? 0 : (i >= size ? size - 1 : i);
    const int r = i % size;
    return r < 0 ? r + size : r;
}

// Where one coordinate samples along an axis of `size` pixels: the two
// pixels it lies between (after wrapping or clamping) and its weight
// towards the second. Not finite: the sample is transparent black.
struct Footprint {
    int first = 0;
    int second = 0;
    float weight = 0.0f;
    bool finite = false;
};

Footprint AxisFootprint(float coordinate, int size, WrapMode mode) {
    Footprint f;
    // Pixel centres lie at half steps, hence the 0.5. With size 4, a coordinate of 0.5 gives p =
    // 1.5: pixels 1 and 2, weight 0.5. A coordinate of 0 gives p = -0.5: pixels 3 and 0 when
    // repeating, pixel 0 twice when clamping.
    const float p = coordinate * static_cast<float>(size) - 0.5f;
    if (!std::isfinite(p)) return f;
    const float p0 = std::floor(p);
    f.weight = p - p0;
    // Far outside coordinates wrap or clamp like near ones; keep the ints small.
    const float s = static_cast<float>(size);
    // Reduced while still a float, because converting a float beyond int's range is undefined.
    // Clamping needs only -1..size to reach the right edge pixels; fmod keeps the remainder that
    // Wrap needs.
    const int i0 = mode == WrapMode::Clamp ? static_cast<int>(p0 < -1.0f ? -1.0f : (p0 > s ? s : p0))
                                           : static_cast<int>(std::fmod(p0, s));
    f.first = Wrap(i0, size, mode);
    f.second = Wrap(i0 + 1, size, mode);
    f.finite = true;
    return f;
}

float Mix(float a, float b, float t) { return a + (b - a) * t; }

// byte / 255, as Color::FromBytes reads a channel.
constexpr std::array<float, 256> kChannels = [] {
    std::array<float, 256> table{};
    for (int i = 0; i < 256; ++i) table[static_cast<std::size_t>(i)] = static_cast<float>(i) / 255.0f;
    return table;
}();

// Color::ToBytes's rule for one channel, inline: clamped to 0..1, then the
// nearest byte with halves to even (2^23 added and taken away in float).
// NaN reads as 0.
std::uint8_t ChannelByte(float value) {
    if (!(value > 0.0f)) return 0;
    if (value >= 1.0f) return 255;
    const float scaled = value * 255.0f;
    return static_cast<std::uint8_t>((scaled + 8388608.0f) - 8388608.0f);
}

// Blends the lower pair and the upper pair by tx, then the two results by ty, and rounds to a byte
// only once at the end.
std::uint8_t BlendChannel(std::uint8_t c00, std::uint8_t c10, std::uint8_t c01, std::uint8_t c11, float tx, float ty) {
    return ChannelByte(Mix(Mix(kChannels[c00], kChannels[c10], tx), Mix(kChannels[c01], kChannels[c11], tx), ty));
}

}  // namespace

Color SampleBilinear(const Texture2D& texture, float u, float v) {
    const int w = texture.Width();
    const int h = texture.Height();
    const auto pixels = texture.Pixels32();
    // A released texture keeps its width and height but has no pixels, so the count is checked as
    // well as the sides.
    if (w <= 0 || h <= 0 || pixels.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) return {};
    const WrapMode mode = texture.Wrap();
    const Footprint fx = AxisFootprint(u, w, mode);
    const Footprint fy = AxisFootprint(v, h, mode);
    if (!fx.finite || !fy.finite) return {};
    auto at = [&](int px, int py) { return Color::FromBytes(pixels[static_cast<std::size_t>(px) + static_cast<std::size_t>(py) * w]); };
    const Color c00 = at(fx.first, fy.first), c10 = at(fx.second, fy.first);
    const Color c01 = at(fx.first, fy.second), c11 = at(fx.second, fy.second);
    auto channel = [&](float Color::*ch) {
        return Mix(Mix(c00.*ch, c10.*ch, fx.weight), Mix(c01.*ch, c11.*ch, fx.weight), fy.weight);
    };
    return Color{channel(&Color::r), channel(&Color::g), channel(&Color::b), channel(&Color::a)};
}

// Writes one row of us.size() colours for each entry of vs, in the order given. False, with
// nothing written, when out is too small.
bool SampleBilinearGrid(const Texture2D& texture, std::span<const float> us, std::span<const float> vs,
                        std::span<Color32> out) {
    const std::size_t columns = us.size();
    // Dividing avoids a product of columns and rows that could overflow; the test for 0 columns
    // guards the division.
    if (columns != 0 && out.size() / columns < vs.size()) return false;
    const int w = texture.Width();
    const int h = texture.Height();
    const auto pixels = texture.Pixels32();
    if (w <= 0 || h <= 0 || pixels.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {
        std::fill_n(out.begin(), columns * vs.size(), Color32{});
        return true;
    }
    const WrapMode mode = texture.Wrap();
    std::vector<Footprint> across(columns);
    // The horizontal footprints are the same for every row, so they are worked out once and
    // reused.
    for (std::size_t i = 0; i < columns; ++i) across[i] = AxisFootprint(us[i], w, mode);
    for (std::size_t j = 0; j < vs.size(); ++j) {
        Color32* row = out.data() + j * columns;
        const Footprint fy = AxisFootprint(vs[j], h, mode);
        if (!fy.finite) {
            std::fill_n(row, columns, Color32{});
            continue;
        }
        // Start of the two pixel rows to blend. When repeating across the top edge, upper is row 0
        // while lower is the last row.
        const Color32* lower = pixels.data() + static_cast<std::size_t>(fy.first) * static_cast<std::size_t>(w);
        const Color32* upper = pixels.data() + static_cast<std::size_t>(fy.second) * static_cast<std::size_t>(w);
        const float ty = fy.weight;
        for (std::size_t i = 0; i < columns; ++i) {
            const Footprint& fx = across[i];
            // Only this column is blanked; the rest of the row is still sampled.
            if (!fx.finite) {
                row[i] = Color32{};
                continue;
            }
            const Color32 p00 = lower[fx.first], p10 = lower[fx.second], p01 = upper[fx.first], p11 = upper[fx.second];
            const float tx = fx.weight;
            row[i] = Color32{BlendChannel(p00.r, p10.r, p01.r, p11.r, tx, ty), BlendChannel(p00.g, p10.g, p01.g, p11.g, tx, ty),
                             BlendChannel(p00.b, p10.b, p01.b, p11.b, tx, ty), BlendChannel(p00.a, p10.a, p01.a, p11.a, tx, ty)};
        }
    }
    return true;
}

}  // namespace engine
