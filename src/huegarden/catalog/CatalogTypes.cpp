/*
 * Converts the catalog's enumerations to and from the names used in text. Each enumeration has one
 * constant table of name and value pairs, and both directions scan such a table from the front, so
 * the two cannot drift apart. The ToString overloads fall back to "?", while the Parse functions
 * answer nothing for a name they do not hold.
 */
#include "src/huegarden/catalog/CatalogTypes.h"

#include <array>
#include <utility>

namespace huegarden {
namespace {

// Compares whole strings, case included: "hot" or "Hot " does not find "Hot" and gives nullopt,
// which leaves the choice of a default to the caller.
template <class E, std::size_t N>
std::optional<E> ByName(const std::array<std::pair<const char*, E>, N>& names, std::string_view name) {
    for (const auto& [text, value] : names)
        if (name == text) return value;
    return std::nullopt;
}

// The pointer returned is to a string literal, so it stays valid for the whole run and must not be
// freed.
template <class E, std::size_t N>
const char* NameOf(const std::array<std::pair<const char*, E>, N>& names, E value) {
    for (const auto& [text, v] : names)
        if (v == value) return text;
    return "?";
}

// A new enumerator needs a row here and a higher array count. Without the row NameOf answers "?"
// for it; a count above the rows leaves a null name, which ByName's comparison cannot take.
constexpr std::array<std::pair<const char*, PanelType>, 5> kPanelNames{{{"None", PanelType::None},
                                                                        {"SplashPanel", PanelType::SplashPanel},
                                                                        {"SelectionPanel", PanelType::SelectionPanel},
                                                                        {"GamePanel", PanelType::GamePanel},
                                                                        {"CompletedPanel", PanelType::CompletedPanel}}};

constexpr std::array<std::pair<const char*, AlbumType>, 7> kAlbumNames{{{"Normal", AlbumType::Normal},
                                                                        {"Newest", AlbumType::Newest},
                                                                        {"Hot", AlbumType::Hot},
                                                                        {"Themes", AlbumType::Themes},
                                                                        {"Puzzles", AlbumType::Puzzles},
                                                                        {"ActivityAlbum", AlbumType::ActivityAlbum},
                                                                        {"Featured", AlbumType::Featured}}};

constexpr std::array<std::pair<const char*, BannerJumpType>, 5> kJumpNames{{{"Normal", BannerJumpType::Normal},
                                                                            {"SignIn", BannerJumpType::SignIn},
                                                                            {"PlayGame", BannerJumpType::PlayGame},
                                                                            {"Discover", BannerJumpType::Discover},
                                                                            {"Themes", BannerJumpType::Themes}}};

}  // namespace

const char* ToString(PanelType type) { return NameOf(kPanelNames, type); }
const char* ToString(AlbumType type) { return NameOf(kAlbumNames, type); }
const char* ToString(BannerJumpType type) { return NameOf(kJumpNames, type); }
std::optional<AlbumType> ParseAlbumType(std::string_view name) { return ByName(kAlbumNames, name); }
std::optional<BannerJumpType> ParseBannerJumpType(std::string_view name) { return ByName(kJumpNames, name); }

}  // namespace huegarden
