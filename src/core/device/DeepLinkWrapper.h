#pragma once
// The deep-link holder. Links opened with the application are not acted on;
// Parse reads a link of this application's form.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tesselka {

class DeepLinkWrapper {
public:
    // Nothing sets or reads it.
    static inline std::string DeepLink;

    // Start-up: nothing to do.
    static void Init() {}

    // A link such as "scheme://main?a=1&b=2" gives {host: main, a: 1, b: 2}.
    // Nothing for an empty link, one that is not an absolute address, or one
    // whose host is not "main". Query pieces are split at "&" and then at the
    // first "="; a piece without "=" maps to the empty text, empty pieces are
    // skipped, and the first occurrence of a key wins ("host" stays "main").
    // Values are kept as written (not decoded).
    static std::optional<std::map<std::string, std::string>> Parse(std::string_view link);
};

}  // namespace tesselka
