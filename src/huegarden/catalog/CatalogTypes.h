#pragma once
// The enumerations of the HueGarden catalog: panels of the stack, kinds of
// album, the catalog's three pages, banner jumps and the kinds of pooled
// template. Album kinds and banner jumps come from the catalog files by
// exact (case-sensitive) name.

#include <optional>
#include <string_view>

namespace huegarden {

// A panel's name is also the name of its template under "UIPanelPrefabs".
enum class PanelType { None = 0, SplashPanel = 1, SelectionPanel = 2, GamePanel = 3, CompletedPanel = 4 };
const char* ToString(PanelType type);

enum class AlbumType { Normal = 0, Newest = 1, Hot = 2, Themes = 3, Puzzles = 4, ActivityAlbum = 5, Featured = 6 };
const char* ToString(AlbumType type);
std::optional<AlbumType> ParseAlbumType(std::string_view name);

// The catalog page a scroll view or a cell belongs to.
enum class SelectionPanelEnum { Normal = 0, Themes = 1, Discover = 2 };

enum class BannerJumpType { Normal = 0, SignIn = 1, PlayGame = 2, Discover = 3, Themes = 4 };
const char* ToString(BannerJumpType type);
std::optional<BannerJumpType> ParseBannerJumpType(std::string_view name);

enum class PrefabsObjectType { item_Banner = 0, item_Puzzle = 1, item_Texture = 2, item_Theme = 3, btn_Color = 4 };

}  // namespace huegarden
