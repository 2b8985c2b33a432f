#include "src/library/HelpText.h"

#include "engine/log/Log.h"

namespace tesselka {
namespace {

bool IsWord(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
bool IsHostChar(char c) { return IsWord(c) || c == '-'; }
// The characters an address's path may hold, and those it may end with.
bool IsPathChar(char c) {
    if (IsWord(c)) return true;
    switch (c) {
        case '.': case ',': case '@': case '?': case '^': case '=': case '%': case '&':
        case ':': case '/': case '~': case '+': case '#': case '-':
            return true;
        default:
            return false;
    }
}
bool IsPathEnd(char c) { return IsPathChar(c) && c != '.' && c != ',' && c != ':'; }

// The length of an address starting at `at`, 0 when none starts there.
std::size_t AddressAt(std::string_view text, std::size_t at) {
    std::size_t i = at;
    bool scheme = false;
    for (std::string_view prefix : {"http://", "ftp://", "https://"}) {
        if (text.substr(at, prefix.size()) == prefix) {
            i = at + prefix.size();
            scheme = true;
            break;
        }
    }
    if (!scheme) return 0;
    // The host: a label, then one or more dotted labels.
    const std::size_t hostStart = i;
    while (i < text.size() && IsHostChar(text[i])) ++i;
    if (i == hostStart) return 0;
    std::size_t hostEnd = 0;
    for (;;) {
        if (i + 1 < text.size() && text[i] == '.' && IsHostChar(text[i + 1])) {
            ++i;
            while (i < text.size() && IsHostChar(text[i])) ++i;
            hostEnd = i;
        } else {
            break;
        }
    }
    if (hostEnd == 0) return 0;
    // The path: the longest run of path characters that ends in one an
    // address may end with.
    std::size_t j = hostEnd;
    std::size_t pathEnd = hostEnd;
    while (j < text.size() && IsPathChar(text[j])) {
        if (IsPathEnd(text[j])) pathEnd = j + 1;
        ++j;
    }
    return pathEnd - at;
}

std::string RemoveAll(std::string text, std::string_view what) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
    return text;
}

std::string ReplaceAll(std::string text, std::string_view what, std::string_view with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
    return text;
}

std::string TrimLineFeeds(std::string text) {
    const std::size_t first = text.find_first_not_of('\n');
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of('\n');
    return text.substr(first, last - first + 1);
}

// The address of a link piece: between its last "<a>" that has a closing
// "</a>" after it and that piece's last "</a>", within the stretch free of
// '~' where such a pair first appears.
std::string LinkAddress(std::string_view piece) {
    std::size_t start = 0;
    while (start <= piece.size()) {
        std::size_t end = piece.find('~', start);
        if (end == std::string_view::npos) end = piece.size();
        const std::string_view stretch = piece.substr(start, end - start);
        const std::size_t close = stretch.rfind("</a>");
        if (close != std::string_view::npos) {
            // The last opening with at least one character before the close.
            std::size_t open = close >= 4 ? stretch.rfind("<a>", close - 4) : std::string_view::npos;
            if (open != std::string_view::npos) return std::string(stretch.substr(open + 3, close - open - 3));
        }
        start = end + 1;
    }
    return {};
}

}  // namespace

std::vector<std::pair<std::size_t, std::size_t>> HelpText::FindAddresses(std::string_view text) {
    std::vector<std::pair<std::size_t, std::size_t>> found;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t length = AddressAt(text, at);
        if (length > 0) {
            found.emplace_back(at, length);
            at += length;
        } else {
            ++at;
        }
    }
    return found;
}

std::string HelpText::MarkAddresses(std::string_view text) {
    // Built front to back in one pass, so a long text with many addresses
    // costs no more than its length.
    std::string marked;
    marked.reserve(text.size() + text.size() / 8);
    std::size_t copied = 0;
    for (const auto& [start, length] : FindAddresses(text)) {
        marked.append(text.substr(copied, start - copied));
        const bool lineStart = start == 0 || text[start - 1] == '\n';
        marked.append(lineStart ? "<a>" : "\n<a>");
        marked.append(text.substr(start, length));
        marked.append("</a>");
        copied = start + length;
    }
    marked.append(text.substr(copied));
    return marked;
}

std::vector<HelpElement> HelpText::Parse(std::string_view text, bool arabic) {
    if (text.size() > kMaxTextBytes) {
        engine::Log::Warning("Help: the help text has " + std::to_string(text.size()) + " bytes; only the first " +
                             std::to_string(kMaxTextBytes) + " are shown");
        text = text.substr(0, kMaxTextBytes);
    }
    const std::string marked = MarkAddresses(text);
    std::vector<HelpElement> elements;
    std::size_t start = 0;
    while (start <= marked.size()) {
        std::size_t end = marked.find('\n', start);
        if (end == std::string::npos) end = marked.size();
        const std::string piece = marked.substr(start, end - start);
        start = end + 1;
        if (piece.empty()) continue;
        HelpElement element;
        if (piece.find("<a>") == std::string::npos) {
            element.kind = HelpElement::Kind::Paragraph;
            std::string body = piece;
            if (body.find("<center>") != std::string::npos) {
                element.alignment = HelpElement::Alignment::UpperCenter;
                body = RemoveAll(RemoveAll(std::move(body), "<center>"), "</center>");
            }
            element.text = ReplaceAll(TrimLineFeeds(std::move(body)), "<br>", "\n");
            if (arabic) element.alignment = HelpElement::Alignment::MiddleRight;
        } else {
            element.kind = HelpElement::Kind::Link;
            std::string address = LinkAddress(piece);
            if (address.find("<center>") != std::string::npos) {
                element.alignment = HelpElement::Alignment::UpperCenter;
                address = RemoveAll(RemoveAll(std::move(address), "<center>"), "</center>");
            }
            element.text = std::move(address);
        }
        elements.push_back(std::move(element));
    }
    return elements;
}

}  // namespace tesselka
