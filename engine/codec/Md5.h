#pragma once
// MD5 digests as 32 lower-case hexadecimal digits (names of cache and
// progress files).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine::codec {

// Empty (logged) only if the digest is unavailable in this OpenSSL build.
std::string Md5Hex(std::span<const std::uint8_t> bytes);
// The text's bytes as they are (UTF-8 for our texts).
std::string Md5Hex(std::string_view text);

}  // namespace engine::codec
