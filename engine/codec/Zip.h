#pragma once
// The first entry of a zip archive held in memory, as the HueGarden content
// ships its picture descriptions and vector shapes. Only the first entry is
// read, whatever its name; it is bounded so a small archive that claims a
// huge entry costs nothing.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::codec {

// Largest entry ReadFirstZipEntry accepts unless the caller says otherwise.
inline constexpr std::size_t kDefaultMaxZipEntryBytes = 16ull * 1024 * 1024;

enum class ZipStatus {
    Ok,
    Unreadable,  // not a zip archive, a damaged one, or a read error
    NoEntry,     // an archive without entries
    TooLarge,    // the entry is larger than the bound
};

struct ZipEntry {
    ZipStatus status = ZipStatus::Unreadable;
    std::string error;                // the reason, for a status other than Ok
    std::string name;                 // the entry's name as stored
    std::vector<std::uint8_t> bytes;  // its uncompressed content
};

// Opens the bytes as a zip archive and reads its first entry in blocks of
// 1024 bytes until the end. Never throws.
ZipEntry ReadFirstZipEntry(std::span<const std::uint8_t> archive, std::size_t maxBytes = kDefaultMaxZipEntryBytes);

// A zip archive of the given entries, stored with deflate (tests, the
// content generator). Empty on failure (logged).
struct ZipInput {
    std::string name;
    std::vector<std::uint8_t> bytes;
};
std::vector<std::uint8_t> WriteZip(const std::vector<ZipInput>& entries);

}  // namespace engine::codec
