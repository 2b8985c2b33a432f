#pragma once
// Addresses of local files and small helpers for addresses.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine::net {

// "file://" followed by the absolute path, every byte outside the
// unreserved characters and "/" percent-encoded, so that a name holding
// "%", "?", "#" or a space reads exactly that file.
std::string FileUrl(const std::filesystem::path& path);

// The text with each valid %-escape ("%2e", "%2E") decoded once; a '%' not
// followed by two hexadecimal digits stays as it is.
std::string PercentDecoded(std::string_view text);

// The scheme of an address ("http", "file"), lower case; empty when the
// text does not start with one ("name:" followed by anything).
std::string UrlScheme(std::string_view url);

}  // namespace engine::net
