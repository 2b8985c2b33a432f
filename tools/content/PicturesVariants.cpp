// The recoloured variants of the animal pictures that make the animal
// category long enough for its strip to recycle its rows.

#include <algorithm>
#include <cmath>

#include "tools/content/LibraryContent.h"
#include "tools/content/Pictures.h"

namespace tesselka::content {

namespace {

// Below this saturation a colour counts as grey (outlines, snow) and keeps
// its colour in every variant.
constexpr double kGreySaturation = 0.12;

Rgb TurnHue(Rgb c, int degrees) {
    const double r = c.r / 255.0, g = c.g / 255.0, b = c.b / 255.0;
    const double high = std::max({r, g, b}), low = std::min({r, g, b}), span = high - low;
    if (high <= 0.0 || span / high < kGreySaturation) return c;
    double hue = high == r ? std::fmod((g - b) / span, 6.0) : high == g ? (b - r) / span + 2.0 : (r - g) / span + 4.0;
    hue = std::fmod(hue * 60.0 + degrees + 720.0, 360.0);
    // Back from hue, saturation and value.
    const double chroma = span, x = chroma * (1.0 - std::fabs(std::fmod(hue / 60.0, 2.0) - 1.0)), m = high - chroma;
    double rr = 0, gg = 0, bb = 0;
    switch (static_cast<int>(hue / 60.0)) {
        case 0: rr = chroma, gg = x; break;
        case 1: rr = x, gg = chroma; break;
        case 2: gg = chroma, bb = x; break;
        case 3: gg = x, bb = chroma; break;
        case 4: rr = x, bb = chroma; break;
        default: rr = chroma, bb = x; break;
    }
    auto byte = [m](double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v + m, 0.0, 1.0) * 255.0)); };
    return {byte(rr), byte(gg), byte(bb)};
}

}  // namespace

const std::vector<PictureVariant>& PictureVariants() {
    static const std::vector<PictureVariant> variants = [] {
        struct Base {
            const char* id;
            const char* name;
            Canvas (*draw)();
        };
        const Base bases[] = {{"cat", "Cat", DrawCat},
                              {"owl", "Owl", DrawOwl},
                              {"penguin", "Penguin", DrawPenguin},
                              {"butterfly", "Butterfly", DrawButterfly},
                              {"fish", "Fish", DrawFish}};
        // Nine turns of 36 degrees each: the originals and these give the
        // category fifty pictures.
        constexpr int kTurns = 9;
        std::vector<PictureVariant> list;
        for (int turn = 1; turn <= kTurns; ++turn) {
            for (const Base& base : bases) {
                const std::string number = std::to_string(turn + 1);
                list.push_back({std::string(base.id) + "_" + number, std::string(base.name) + " " + number, kLongCategory,
                                "animals", base.draw, 36 * turn});
            }
        }
        return list;
    }();
    return variants;
}

Canvas DrawVariant(const PictureVariant& variant) {
    Canvas canvas = variant.draw();
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) canvas.Set(x, y, TurnHue(canvas.Get(x, y), variant.hueTurn));
    return canvas;
}

}  // namespace tesselka::content
