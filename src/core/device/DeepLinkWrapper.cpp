/*
 * Takes a link apart into a flat map of texts: the host, then the query pieces by key. The checks
 * run from left to right over views of the caller's text, narrowing it to scheme, authority and
 * tail in turn. A failed check ends the call with no value before the map is built, and nothing is
 * kept between calls.
 */
#include "src/core/device/DeepLinkWrapper.h"

#include <cctype>

#include "src/core/base/DebugLogger.h"

namespace tesselka {
namespace {

// The cast is needed because the character tests are undefined for negative values, which a plain
// char may hold for a non-ASCII byte.
bool IsSchemeStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsSchemeChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-' || c == '.';
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

}  // namespace

std::optional<std::map<std::string, std::string>> DeepLinkWrapper::Parse(std::string_view link) {
    DebugLogger::Log("DeepLink: " + std::string(link));
    if (link.empty()) return std::nullopt;

    // An absolute address: scheme ":" "//" authority, then path, query, fragment.
    std::size_t colon = link.find(':');
    if (colon == std::string_view::npos || colon == 0 || !IsSchemeStart(link[0])) return std::nullopt;
    for (std::size_t i = 1; i < colon; ++i) {
        if (!IsSchemeChar(link[i])) return std::nullopt;
    }
    std::string_view rest = link.substr(colon + 1);
    if (rest.substr(0, 2) != "//") return std::nullopt;
    rest.remove_prefix(2);

    // Without a delimiter this is npos, and substr then takes the whole rest as the authority.
    const std::size_t authorityEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authorityEnd);
    // User information goes before the port: "me:x@Main:80" becomes "Main:80", then "Main".
    // Cutting at the colon first would turn "me:x@main" into "me".
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    if (const std::size_t port = authority.rfind(':'); port != std::string_view::npos) authority = authority.substr(0, port);
    if (Lower(authority) != "main") return std::nullopt;

    std::map<std::string, std::string> result{{"host", "main"}};
    std::string_view tail = authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);
    // The fragment goes first, so a question mark behind "#" starts no query.
    tail = tail.substr(0, tail.find('#'));
    const std::size_t question = tail.find('?');
    if (question == std::string_view::npos) return result;
    std::string_view query = tail.substr(question + 1);
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view piece = query.substr(0, amp);
        // The query moves on before the empty-piece test, so that its continue cannot loop forever
        // on "&&".
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (piece.empty()) continue;
        const std::size_t equals = piece.find('=');
        if (equals == std::string_view::npos) {
            result.emplace(std::string(piece), std::string());
        } else {
            result.emplace(std::string(piece.substr(0, equals)), std::string(piece.substr(equals + 1)));
        }
    }
    return result;
}

}  // namespace tesselka
