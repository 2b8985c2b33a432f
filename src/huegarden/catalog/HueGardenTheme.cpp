/*
 * Holds the one theme of colours and sizes, and draws the white rounded shapes in code instead of
 * loading pictures. Each shape is sampled pixel by pixel into the alpha of a texture, so an
 * Image's tint gives it its colour. Shape makes small textures whose middle can be sliced, and
 * Stretched draws a whole object in its real proportions. Sprites are made on first request and
 * kept in static caches for the rest of the run, so equal requests share one.
 */
#include "src/huegarden/catalog/HueGardenTheme.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace huegarden {
namespace {

using tesselka::UiTheme;

// Starts from the base theme's own defaults, so a role that is not assigned here keeps the value
// UiTheme gives it.
HueGardenTheme MakeTheme() {
    HueGardenTheme theme;
    theme.background = UiTheme::Rgb(0xFFF7EE);
    theme.surface = UiTheme::Rgb(0xFFFFFF);
    theme.primary = UiTheme::Rgb(0xFF7A59);
    theme.onPrimary = UiTheme::Rgb(0xFFFFFF);
    theme.secondary = UiTheme::Rgb(0xFFE3D6);
    theme.text = UiTheme::Rgb(0x3A2E2A);
    theme.textSecondary = UiTheme::Rgb(0x8A7A72);
    theme.danger = UiTheme::Rgb(0xD93A3A);
    theme.success = UiTheme::Rgb(0x4CB782);
    theme.currency = UiTheme::Rgb(0x35B6F0);
    theme.shade = UiTheme::Rgb(0x3A2E2A, 0.45f);
    theme.tileRadius = 28;
    theme.dialogRadius = 40;
    theme.titleSize = 56;
    theme.bodySize = 40;
    theme.captionSize = 30;
    theme.buttonSize = 44;
    theme.spacing = 8;
    return theme;
}

// Coverage of the pixel (x, y) of a side x side square by the rounded
// square of corner radius r, sampled 4 x 4: smooth corners at any scale.
float Coverage(int x, int y, int width, int side, float r, float margin) {
    int inside = 0;
    for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
            const float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.0f;
            const float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.0f;
            const float s = static_cast<float>(side);
            const float w = static_cast<float>(width);
            if (px < margin || px > w - margin) continue;
            // The clamp finds the nearest point of the inner rectangle whose corners are the arc
            // centres; a sample is inside when it lies within r of that point. With r = 28 and
            // side 58, the sample (0.125, 0.125) is about 39.4 from (28, 28) and falls outside,
            // while (29.125, 0.125) is 27.875 away and counts.
            const float cx = std::clamp(px, margin + r, w - margin - r);
            const float cy = std::clamp(py, r, s - r);
            const float dx = px - cx, dy = py - cy;
            if (dx * dx + dy * dy <= r * r) ++inside;
        }
    }
    return static_cast<float>(inside) / 16.0f;
}

std::shared_ptr<engine::Sprite> Shape(int radius, int marginX, bool sliced) {
    // At least radius 1 and no negative margin: this keeps the texture from being empty and the
    // lower clamp bounds in Coverage below the upper ones.
    const int r = std::max(radius, 1);
    const int m = std::max(marginX, 0);
    // Two corners and a two-pixel middle that the slicing stretches.
    const int side = 2 * r + 2;
    const int width = side + 2 * m;
    auto texture = std::make_shared<engine::Texture2D>(width, side);
    texture->SetFilter(engine::FilterMode::Bilinear);
    texture->SetWrap(engine::WrapMode::Clamp);
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(width) * side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < width; ++x) {
            const float a = Coverage(x, y, width, side, static_cast<float>(r), static_cast<float>(m));
            // Half coverage, 8 samples of 16, rounds to alpha 128. The colour stays white even
            // where the alpha is 0, so bilinear filtering brings no dark fringe to the edges.
            pixels[static_cast<std::size_t>(x + y * width)] = {255, 255, 255, static_cast<std::uint8_t>(std::lround(a * 255.0f))};
        }
    }
    texture->SetPixels32(pixels);
    texture->Apply();
    // The borders cut off the corners, and at the sides the margin too, so neither is stretched.
    // Radius 28 with margin 30 gives a texture 118 wide with side borders of 58, which leaves the
    // two middle pixels.
    const float b = sliced ? static_cast<float>(r) : 0.0f;
    const float bx = sliced ? static_cast<float>(r + m) : 0.0f;
    return engine::Sprite::Create(texture, engine::Rect{0, 0, static_cast<float>(width), static_cast<float>(side)},
                                  {0.5f, 0.5f}, 100.0f, glm::vec4(bx, b, bx, b));
}

// The shape drawn at `scale` texture pixels per canvas unit.
std::shared_ptr<engine::Sprite> Stretched(glm::vec2 size, int radius, int marginX) {
    constexpr float kLongSide = 256.0f;
    // The longer side becomes 256 pixels and the rest follows in proportion: 1080 x 433 with
    // radius 28 becomes 256 x 103 with a radius of about 6.6. The longer side must be above zero.
    const float scale = kLongSide / std::max(size.x, size.y);
    const int width = std::max(8, static_cast<int>(std::lround(size.x * scale)));
    const int height = std::max(8, static_cast<int>(std::lround(size.y * scale)));
    const float r = static_cast<float>(radius) * scale;
    const float m = static_cast<float>(marginX) * scale;
    auto texture = std::make_shared<engine::Texture2D>(width, height);
    texture->SetFilter(engine::FilterMode::Bilinear);
    texture->SetWrap(engine::WrapMode::Clamp);
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    const float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.0f;
                    const float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.0f;
                    if (px < m || px > static_cast<float>(width) - m) continue;
                    // The clamp needs its bounds in order, so twice the radius plus both margins
                    // has to fit in the width, and twice the radius in the height.
                    const float cx = std::clamp(px, m + r, static_cast<float>(width) - m - r);
                    const float cy = std::clamp(py, r, static_cast<float>(height) - r);
                    if ((px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r) ++inside;
                }
            }
            // Integer division rounds down, so half coverage is 127 here; full coverage still
            // gives exactly 255.
            pixels[static_cast<std::size_t>(x + y * width)] = {255, 255, 255, static_cast<std::uint8_t>(inside * 255 / 16)};
        }
    }
    texture->SetPixels32(pixels);
    texture->Apply();
    return engine::Sprite::Create(texture);
}

}  // namespace

std::shared_ptr<engine::Sprite> HueGardenTheme::MaskSprite(glm::vec2 size, int radius, int marginX) {
    static std::map<std::tuple<int, int, int, int>, std::shared_ptr<engine::Sprite>> made;
    // The key drops fractions of the size: 500.2 and 500.9 share one sprite, drawn for whichever
    // was asked for first. A missing key inserts a null entry, which the next line fills.
    auto& sprite = made[{static_cast<int>(size.x), static_cast<int>(size.y), radius, marginX}];
    if (!sprite) sprite = Stretched(size, radius, marginX);
    return sprite;
}

const HueGardenTheme& HueGardenTheme::Get() {
    // Built on the first call and constant afterwards, so the reference may be kept.
    static const HueGardenTheme theme = MakeTheme();
    return theme;
}

std::shared_ptr<engine::Sprite> HueGardenTheme::RoundedSprite(int radius) { return RoundedSprite(radius, 0); }

std::shared_ptr<engine::Sprite> HueGardenTheme::RoundedSprite(int radius, int marginX) {
    static std::map<std::pair<int, int>, std::shared_ptr<engine::Sprite>> made;
    // The key is the radius as passed: 0 and 1 get separate entries although Shape draws both with
    // radius 1.
    auto& sprite = made[{radius, marginX}];
    if (!sprite) sprite = Shape(radius, marginX, true);
    return sprite;
}

std::shared_ptr<engine::Sprite> HueGardenTheme::DiscSprite() {
    // Radius 32 makes a 66 pixel square whose arcs meet but for a flat run of two pixels on each
    // side. Without borders it scales as a whole.
    static std::shared_ptr<engine::Sprite> disc = Shape(32, 0, false);
    return disc;
}

}  // namespace huegarden
