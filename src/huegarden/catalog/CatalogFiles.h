#pragma once
// Reading the HueGarden catalog files (server input) entry by entry: the
// album configuration, the picture lists, the newest order and the theme
// and puzzle configurations. Each file is one JSON object whose root key
// holds an array of entry objects; other members are ignored.
//
// A required key must be there; an optional key takes its default when
// absent (or null). Booleans are JSON true/false, integers JSON integers in
// the 32-bit range; a text key takes a text, or the text of a number or a
// boolean; dates are "yyyy/M/d[ H:mm[:ss]]"; a decimal is such a text or a
// number. Anything else fails the entry with a reason, and the reader stops
// there: what was read before stays.
//
// Bounds: a file of at most kMaxFileBytes, kMaxEntries entries a list and
// texts of at most kMaxTextBytes without control characters (they become
// parts of addresses and file names).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/runtime/DateTime.h"
#include "src/huegarden/catalog/CatalogTypes.h"

namespace huegarden::catalog {

inline constexpr std::size_t kMaxFileBytes = 16u * 1024u * 1024u;
inline constexpr std::size_t kMaxEntries = 20000;
inline constexpr std::size_t kMaxTextBytes = 512;

struct AlbumEntry {
    std::string name;
    std::string folder;
    AlbumType albumType = AlbumType::Normal;
    bool isNew = false;
    engine::DateTime newestDate;  // 2020/8/8 when absent
};

struct BannerEntry {
    std::string name;
    std::string folder;
    std::string picture;
    BannerJumpType jumpType = BannerJumpType::Normal;
    std::optional<std::string> albumName;
    std::optional<std::string> textureInfoName;
    std::optional<std::string> themeName;
};

// A picture of an album's list; the keys after isColorful only there.
struct PictureEntry {
    std::string name;
    bool isLock = false;
    bool isNew = false;
    bool isPureVector = false;
    bool isColorful = false;
    std::int32_t price = 0;
    std::optional<std::string> eventDate;
    std::optional<std::string> currentDate;
    std::optional<engine::DateTime> newestDate;  // present and not empty
    bool isHot = false;
};

struct NewestOrderEntry {
    std::string name;
    std::int32_t insertIndex = 0;
    bool isShowHot = false;
};

struct ThemeEntry {
    std::string name;
    std::string folder;
    std::string bannerName;
    std::int32_t price = 0;
    float cardinality = 0;
    float increment0 = 0, increment1 = 0, increment2 = 0;
    std::string updateTime;
};

struct PuzzleEntry {
    std::string name;
    std::string folder;
    std::string completionDiagramName;
    std::optional<std::string> eventDate;
};

// The array under the root key; nothing (error set) for a text that is not
// a JSON object, too long, without that key, or whose key holds no array.
std::optional<nlohmann::json> OpenList(std::string_view text, const char* rootKey, std::string* error);

// Each reads entry `index` of a list (for the reason given on failure).
// ReadName reads only "name", so a caller can skip a known name before the
// rest of the entry is looked at.
std::optional<std::string> ReadName(const nlohmann::json& entry, std::size_t index, std::string* error);
std::optional<AlbumEntry> ReadAlbumEntry(const nlohmann::json& entry, std::size_t index, std::string* error);
// "jumpType" is read leniently: missing or unknown is a Normal banner.
std::optional<BannerEntry> ReadBannerEntry(const nlohmann::json& entry, std::size_t index, std::string* error);
std::optional<PictureEntry> ReadAlbumPictureEntry(const nlohmann::json& entry, std::size_t index, std::string* error);
// The lists of themes, puzzles and featured albums: up to "price".
std::optional<PictureEntry> ReadListPictureEntry(const nlohmann::json& entry, std::size_t index, std::string* error);
std::optional<NewestOrderEntry> ReadNewestOrderEntry(const nlohmann::json& entry, std::size_t index, std::string* error);
std::optional<ThemeEntry> ReadThemeEntry(const nlohmann::json& entry, std::size_t index, std::string* error);
std::optional<PuzzleEntry> ReadPuzzleEntry(const nlohmann::json& entry, std::size_t index, std::string* error);

// "1.5", " 12 ", 3: a finite decimal; nothing for anything else.
std::optional<float> ParseDecimal(std::string_view text);

}  // namespace huegarden::catalog
