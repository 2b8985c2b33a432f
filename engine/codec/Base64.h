#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::codec {

std::string Base64Encode(std::span<const std::uint8_t> bytes);

// Spaces, tabs and line breaks are skipped. Nothing (logged) when another
// character is outside the alphabet, the length is not a multiple of four
// or the padding is misplaced.
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

}  // namespace engine::codec
