#include "engine/render/TextureSampling.h"

#include <cmath>

namespace engine {
namespace {

int Wrap(int i, int size, WrapMode mode) {
    if (mode == WrapMode::Clamp) return i < 0 ? 0 : (i >= size ? size - 1 : i);
    const int r = i % size;
    return r < 0 ? r + size : r;
}

}  // namespace

Color SampleBilinear(const Texture2D& texture, float u, float v) {
    const int w = texture.Width();
    const int h = texture.Height();
    const auto pixels = texture.Pixels32();
    if (w <= 0 || h <= 0 || pixels.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) return {};
    const float x = u * static_cast<float>(w) - 0.5f;
    const float y = v * static_cast<float>(h) - 0.5f;
    if (!std::isfinite(x) || !std::isfinite(y)) return {};
    const float fx0 = std::floor(x);
    const float fy0 = std::floor(y);
    const float tx = x - fx0;
    const float ty = y - fy0;
    // Far outside coordinates wrap or clamp like near ones; keep the ints small.
    const WrapMode mode = texture.Wrap();
    auto reduce = [mode](float f, int size) {
        const float s = static_cast<float>(size);
        if (mode == WrapMode::Clamp) return static_cast<int>(f < -1.0f ? -1.0f : (f > s ? s : f));
        return static_cast<int>(std::fmod(f, s));
    };
    const int x0 = reduce(fx0, w);
    const int y0 = reduce(fy0, h);
    const int xa = Wrap(x0, w, mode), xb = Wrap(x0 + 1, w, mode);
    const int ya = Wrap(y0, h, mode), yb = Wrap(y0 + 1, h, mode);
    auto at = [&](int px, int py) { return Color::FromBytes(pixels[static_cast<std::size_t>(px) + static_cast<std::size_t>(py) * w]); };
    const Color c00 = at(xa, ya), c10 = at(xb, ya), c01 = at(xa, yb), c11 = at(xb, yb);
    auto mix = [](float a, float b, float t) { return a + (b - a) * t; };
    auto channel = [&](float Color::*ch) {
        return mix(mix(c00.*ch, c10.*ch, tx), mix(c01.*ch, c11.*ch, tx), ty);
    };
    return Color{channel(&Color::r), channel(&Color::g), channel(&Color::b), channel(&Color::a)};
}

}  // namespace engine
