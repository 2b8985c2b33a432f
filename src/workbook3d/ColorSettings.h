#pragma once
// A palette whose colours map to 0-based positions and back: the model's
// palette with repeated colours dropped (first kept) and then its first
// transparent black dropped.

#include <cstdint>
#include <map>
#include <span>
#include <tuple>
#include <vector>

#include "engine/render/Texture2D.h"

namespace tesselka {

class ColorSettings {
public:
    struct ColorLess {
        bool operator()(const engine::Color& a, const engine::Color& b) const {
            return std::tie(a.r, a.g, a.b, a.a) < std::tie(b.r, b.g, b.b, b.a);
        }
    };
    using ColorMap = std::map<engine::Color, std::int32_t, ColorLess>;

    explicit ColorSettings(std::span<const engine::Color> palette);

    const std::vector<engine::Color>& GetColorPalleteList() const { return colors; }
    const ColorMap& GetColorPallete() const { return dicColors; }
    // -1 is white; a position with no colour is transparent black.
    engine::Color GetColorByIndex(std::int32_t position) const;
    // White is -1; a colour not in the list is 0.
    std::int32_t GetNumberByColor(const engine::Color& color) const;

private:
    std::vector<engine::Color> colors;
    ColorMap dicColors;
};

}  // namespace tesselka
