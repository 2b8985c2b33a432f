#pragma once
// The file formats of HueGarden's sample content, written so that the same
// input always gives the same bytes: RGBA PNG images, zip archives with
// fixed entry dates, Base64 text and JSON string literals.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tesselka::content::huegarden {

using Bytes = std::vector<std::uint8_t>;

// From 8-bit RGBA, rows top first, 4 bytes a pixel: written as a palette
// image when it has at most 256 colours, else RGB when opaque, else RGBA;
// no time or text chunks.
// Throws std::runtime_error when the encoder fails.
Bytes EncodeRgbaPng(int width, int height, std::span<const std::uint8_t> rgbaTopFirst, int compressionLevel = 6);

// A zip archive of one entry, deflated, dated 2020-01-01 00:00 (the DOS
// date of the entry headers), without extra fields.
Bytes ZipOneEntry(const std::string& name, std::span<const std::uint8_t> content);

// Standard Base64 with padding.
std::string Base64(std::span<const std::uint8_t> bytes);

// A JSON string literal, quotes included.
std::string JsonString(std::string_view text);

inline Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

}  // namespace tesselka::content::huegarden
