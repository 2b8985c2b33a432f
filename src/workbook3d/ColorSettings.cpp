/*
 * Turns a palette into a list without repeats and a map back from colour to position, both fixed
 * at construction.
 */
#include "src/workbook3d/ColorSettings.h"

#include <algorithm>

namespace tesselka {

namespace {
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kTransparentBlack{0.0f, 0.0f, 0.0f, 0.0f};
}  // namespace

ColorSettings::ColorSettings(std::span<const engine::Color> palette) {
    for (const engine::Color& color : palette) {
        // At this stage the map only records which colours were seen; the real positions are
        // filled in below.
        if (dicColors.contains(color)) continue;
        dicColors.emplace(color, 0);
        colors.push_back(color);
    }
    if (auto it = std::find(colors.begin(), colors.end(), kTransparentBlack); it != colors.end()) colors.erase(it);
    // Rebuilt after the erase, which shifts later positions: red, transparent black, red, blue
    // ends as red 0, blue 1.
    dicColors.clear();
    for (std::size_t i = 0; i < colors.size(); ++i) dicColors.emplace(colors[i], static_cast<std::int32_t>(i));
}

engine::Color ColorSettings::GetColorByIndex(std::int32_t position) const {
    if (position == -1) return kWhite;
    if (position < 0 || static_cast<std::size_t>(position) >= colors.size()) return kTransparentBlack;
    return colors[static_cast<std::size_t>(position)];
}

std::int32_t ColorSettings::GetNumberByColor(const engine::Color& color) const {
    if (color == kWhite) return -1;
    const auto it = dicColors.find(color);
    return it == dicColors.end() ? 0 : it->second;
}

}  // namespace tesselka
