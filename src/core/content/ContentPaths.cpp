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

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string PercentDecoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

bool IsRelativeInside(std::string_view path) {
    if (path.empty() || path.front() == '/' || HasForbiddenCharacter(path)) return false;
    std::size_t start = 0;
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
    const std::string decoded = PercentDecoded(path);
    return decoded == path || (engine::net::UrlScheme(decoded).empty() && IsRelativeInside(decoded));
}

}  // namespace tesselka
