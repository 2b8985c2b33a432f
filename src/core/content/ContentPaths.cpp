/*
 * Decides whether a path may name a catalog asset, testing it first as given and then as it reads
 * with its percent-escapes decoded.
 */
#include "src/core/content/ContentPaths.h"

#include <string>

#include "engine/net/Url.h"

namespace tesselka {
namespace {

constexpr std::size_t kMaxAssetPathBytes = 1024;

bool HasForbiddenCharacter(std::string_view text) {
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F || ch == '\\') return true;
    }
    return false;
}

bool IsRelativeInside(std::string_view path) {
    if (path.empty() || path.front() == '/' || HasForbiddenCharacter(path)) return false;
    std::size_t start = 0;
    // Visits each part between slashes: "a/../b" gives "a", then "..", and is refused. Empty
    // parts, as in "a//b" or after a final slash, pass.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

bool IsSafeAssetPath(std::string_view path) {
    if (path.size() > kMaxAssetPathBytes) return false;
    if (!engine::net::UrlScheme(path).empty()) return false;
    if (!IsRelativeInside(path)) return false;
    // A host that decodes escapes (file:// does) must not find ".." either.
    const std::string decoded = engine::net::PercentDecoded(path);
    // "%2e%2e/x" shows no ".." as given, but it decodes to "../x" and is refused here.
    return decoded == path || (engine::net::UrlScheme(decoded).empty() && IsRelativeInside(decoded));
}

}  // namespace tesselka
