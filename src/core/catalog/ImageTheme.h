#pragma once
// The library category of a catalog picture. No member has the value 0; a
// catalog entry that names no category holds 0.

#include <cstdint>
#include <optional>
#include <string_view>

namespace tesselka {

enum class ImageTheme : std::int32_t {
    Image3D = 1,
    Animal = 2,
    Cartoon = 3,
    Cute = 4,
    Food = 5,
    Natural = 6,
    Goods = 7,
    Character = 8,
    Other = 9,
};

// The member name of a value; empty for a value that has none (0).
std::string_view ImageThemeName(ImageTheme theme);
// The value of a member name, matched exactly.
std::optional<ImageTheme> ImageThemeFromName(std::string_view name);

}  // namespace tesselka
