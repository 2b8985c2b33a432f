#pragma once
// The catalog documents ("images3D.xml", "imagesClassic.xml") in the form
// the game's serializer writes and reads: UTF-8 without byte-order mark, a
// fixed declaration line, two-space indentation, line feeds.

#include <string>
#include <string_view>
#include <vector>

namespace tesselka::content {

// Library categories, with the values the game stores.
enum class ImageTheme { Image3D = 1, Animal = 2, Cartoon = 3, Cute = 4, Food = 5, Natural = 6, Goods = 7, Character = 8, Other = 9 };

std::string_view ImageThemeName(ImageTheme theme);

struct CatalogEntry {
    std::string name;
    std::string id;
    std::string url;
    bool is3D = false;
    std::string source;
    ImageTheme type = ImageTheme::Other;
};

inline constexpr int kCatalogVersion = 1;

// The whole document; `Count` is the number of entries.
std::string WriteCatalogXml(const std::vector<CatalogEntry>& entries, int version = kCatalogVersion);

// Escapes the five XML special characters.
std::string EscapeXml(std::string_view text);

}  // namespace tesselka::content
