/*
 * Converts between theme values 1 to 9 and their names through one table, where the name of value
 * v sits at index v - 1.
 */
#include "src/core/catalog/ImageTheme.h"

#include <array>

namespace tesselka {
namespace {
constexpr std::array<std::string_view, 9> kNames = {"Image3D", "Animal", "Cartoon", "Cute", "Food",
                                                    "Natural", "Goods",  "Character", "Other"};
}

std::string_view ImageThemeName(ImageTheme theme) {
    auto value = static_cast<std::int32_t>(theme);
    // Keeps 0, the value of a picture without a category, from becoming index -1.
    if (value < 1 || value > 9) return {};
    return kNames[static_cast<std::size_t>(value - 1)];
}

std::optional<ImageTheme> ImageThemeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<ImageTheme>(i + 1);
    return std::nullopt;
}

}  // namespace tesselka
