#pragma once
// The HueGarden download cache: one file per URL in "Cache/" of the data
// folder, named by the 32 lower-case hexadecimal digits of the MD5 of the
// URL's UTF-8 bytes. The cache is outside input like the server: nothing is
// written to it or read from it without the checks below, and a cached file
// that fails them counts as missing.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace huegarden::cache {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::size_t kMaxTextBytes = 8ull * 1024 * 1024;
inline constexpr std::size_t kMaxZipEntryBytes = 16ull * 1024 * 1024;
inline constexpr std::size_t kMaxZipBytes = 32ull * 1024 * 1024;
inline constexpr std::size_t kMaxImageBytes = 32ull * 1024 * 1024;
inline constexpr int kMaxImageSide = 4096;

// What a piece of content must be.
enum class ContentKind {
    Description,  // a picture description or region list: UTF-8 JSON
    Shapes,       // vector shapes: UTF-8 XML
    Table,        // a string table: UTF-8 with a "|"-separated header
    Image,        // a PNG of at most kMaxImageSide on each side
    CatalogText,  // a catalog file: UTF-8 text (parsed by its reader)
};

// "Cache/" of the data folder.
std::filesystem::path Folder();
// The cache file name of a URL: its MD5 as 32 lower-case hex digits.
std::string CacheName(std::string_view url);
std::filesystem::path FileFor(std::string_view url);
// True for exactly 32 lower-case hexadecimal digits.
bool IsCacheName(std::string_view name);

// Nothing when the URL may be requested; the reason otherwise: a path
// segment "." or "..", a backslash or NUL, each also when percent-escaped,
// or no http, https or file scheme.
std::optional<std::string> CheckUrl(std::string_view url);

// Nothing when the bytes are content of that kind; the reason otherwise.
std::optional<std::string> CheckContent(ContentKind kind, std::span<const std::uint8_t> bytes);

bool IsValidUtf8(std::string_view text);
// The text without a leading UTF-8 byte-order mark.
std::string_view StripBom(std::string_view text);

// Writes a cache file atomically (the folder made first); false, logged,
// on failure. Only for content that passed CheckContent.
bool Write(std::string_view url, std::span<const std::uint8_t> bytes);
// Deletes the cache file of a URL (it failed its checks).
void Discard(std::string_view url, const std::string& reason);

}  // namespace huegarden::cache
