#include "src/huegarden/data/DownloadCache.h"

#include <pugixml.hpp>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/codec/Image.h"
#include "engine/codec/Md5.h"
#include "engine/log/Log.h"
#include "engine/net/Url.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"

namespace huegarden::cache {
namespace {

// Percent-decoded; repeated, so "%252e" (an escaped "%2e") is seen too.
std::string Unescape(std::string_view text) {
    std::string current(text);
    for (int round = 0; round < 4; ++round) {
        std::string next = engine::net::PercentDecoded(current);
        const bool changed = next != current;
        current = std::move(next);
        if (!changed) break;
    }
    return current;
}

constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

std::uint64_t Load8(const unsigned char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// Nonzero when one of the eight bytes ends a run of plain text characters:
// a quote, a backslash or a control character below 0x20. (Each test is
// exact for the word as a whole; a flagged word is read byte by byte.)
std::uint64_t HasStringSpecial(std::uint64_t word) {
    const std::uint64_t quote = word ^ (kOnes * '"');
    const std::uint64_t backslash = word ^ (kOnes * '\\');
    return (((quote - kOnes) & ~quote) | ((backslash - kOnes) & ~backslash) | ((word - kOnes * 0x20) & ~word)) & kHighBits;
}

// Checks a JSON text the way nlohmann::json::parse (strict, no comments)
// reads it, but builds nothing: a downloaded description is only checked
// here and mapped later by its reader, and the tree of a 2 MB text cost
// more than the download. The parser's rules kept exactly:
//   - one byte-order mark at the very start is skipped;
//   - white space is space, tab, line feed, carriage return;
//   - a NUL byte where a token may start counts as the end of the input;
//   - texts: no byte below 0x20, the escapes " \ / b f n r t uXXXX, a high
//     surrogate escape followed by a low one, no lone low surrogate; the
//     bytes themselves are known to be UTF-8 (checked before);
//   - numbers: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, refused when
//     they overflow a double;
//   - nesting has no depth limit (an explicit stack, no recursion).
// True for a well-formed text whose value is an object or an array.
class JsonShapeCheck {
public:
    explicit JsonShapeCheck(std::string_view text)
        : m_p(reinterpret_cast<const unsigned char*>(text.data())), m_end(m_p + text.size()) {}

    bool ObjectOrArray() {
        if (m_p < m_end && *m_p == 0xEF) {
            if (m_end - m_p < 3 || m_p[1] != 0xBB || m_p[2] != 0xBF) return false;
            m_p += 3;
        }
        SkipWhitespace();
        if (m_p == m_end || (*m_p != '{' && *m_p != '[')) return false;
        // One entry per open container: '{' or '['.
        std::string open;
        for (;;) {
            // A value is expected.
            SkipWhitespace();
            if (m_p == m_end) return false;
            switch (*m_p) {
                case '{':
                    ++m_p;
                    SkipWhitespace();
                    if (m_p < m_end && *m_p == '}') {
                        ++m_p;
                        break;
                    }
                    open.push_back('{');
                    if (!Key()) return false;
                    continue;
                case '[':
                    ++m_p;
                    SkipWhitespace();
                    if (m_p < m_end && *m_p == ']') {
                        ++m_p;
                        break;
                    }
                    open.push_back('[');
                    continue;
                case '"':
                    if (!Text()) return false;
                    break;
                case 't':
                    if (!Literal("true")) return false;
                    break;
                case 'f':
                    if (!Literal("false")) return false;
                    break;
                case 'n':
                    if (!Literal("null")) return false;
                    break;
                default:
                    if (*m_p == '-' || (*m_p >= '0' && *m_p <= '9')) {
                        if (!Number()) return false;
                        break;
                    }
                    return false;
            }
            // A value ended: a separator, closers or the end follow.
            for (;;) {
                SkipWhitespace();
                if (open.empty()) return m_p == m_end || *m_p == '\0';
                if (m_p == m_end) return false;
                const char closer = open.back() == '{' ? '}' : ']';
                if (*m_p == closer) {
                    ++m_p;
                    open.pop_back();
                    continue;
                }
                if (*m_p != ',') return false;
                ++m_p;
                if (open.back() == '{' && !Key()) return false;
                break;
            }
        }
    }

private:
    static bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

    void SkipWhitespace() {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\t' || *m_p == '\n' || *m_p == '\r')) ++m_p;
    }

    // A member name and its colon.
    bool Key() {
        SkipWhitespace();
        if (m_p == m_end || *m_p != '"' || !Text()) return false;
        SkipWhitespace();
        if (m_p == m_end || *m_p != ':') return false;
        ++m_p;
        return true;
    }

    bool Literal(std::string_view word) {
        if (static_cast<std::size_t>(m_end - m_p) < word.size() || std::memcmp(m_p, word.data(), word.size()) != 0)
            return false;
        m_p += word.size();
        return true;
    }

    // Four hexadecimal digits; -1 when they are not.
    int Hex4() {
        if (m_end - m_p < 4) return -1;
        int value = 0;
        for (int i = 0; i < 4; ++i) {
            const unsigned char c = *m_p++;
            int digit = -1;
            if (c >= '0' && c <= '9') digit = c - '0';
            else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            if (digit < 0) return -1;
            value = value * 16 + digit;
        }
        return value;
    }

    // At the opening quote; past the closing one on success.
    bool Text() {
        ++m_p;
        for (;;) {
            while (m_end - m_p >= 8 && !HasStringSpecial(Load8(m_p))) m_p += 8;
            if (m_p == m_end) return false;
            const unsigned char c = *m_p++;
            if (c == '"') return true;
            if (c < 0x20) return false;
            if (c != '\\') continue;
            if (m_p == m_end) return false;
            switch (*m_p++) {
                case '"':
                case '\\':
                case '/':
                case 'b':
                case 'f':
                case 'n':
                case 'r':
                case 't': break;
                case 'u': {
                    const int code = Hex4();
                    if (code < 0 || (code >= 0xDC00 && code <= 0xDFFF)) return false;
                    if (code >= 0xD800 && code <= 0xDBFF) {
                        if (m_end - m_p < 2 || m_p[0] != '\\' || m_p[1] != 'u') return false;
                        m_p += 2;
                        const int low = Hex4();
                        if (low < 0xDC00 || low > 0xDFFF) return false;
                    }
                    break;
                }
                default: return false;
            }
        }
    }

    bool Number() {
        const unsigned char* start = m_p;
        if (*m_p == '-') ++m_p;
        if (m_p == m_end) return false;
        if (*m_p == '0') ++m_p;
        else if (IsDigit(*m_p)) while (m_p < m_end && IsDigit(*m_p)) ++m_p;
        else return false;
        if (m_p < m_end && *m_p == '.') {
            ++m_p;
            if (m_p == m_end || !IsDigit(*m_p)) return false;
            while (m_p < m_end && IsDigit(*m_p)) ++m_p;
        }
        bool exponent = false;
        if (m_p < m_end && (*m_p == 'e' || *m_p == 'E')) {
            ++m_p;
            if (m_p < m_end && (*m_p == '+' || *m_p == '-')) ++m_p;
            if (m_p == m_end || !IsDigit(*m_p)) return false;
            while (m_p < m_end && IsDigit(*m_p)) ++m_p;
            exponent = true;
        }
        // Without an exponent, fewer than 309 digits before the point stay
        // below the largest double; the rest is converted as the parser does
        // (strtod, its decimal point the locale's) and refused when infinite.
        if (!exponent && m_p - start <= 300) return true;
        std::string token(reinterpret_cast<const char*>(start), static_cast<std::size_t>(m_p - start));
        const std::lconv* locale = std::localeconv();
        const char point = locale == nullptr || locale->decimal_point == nullptr ? '.' : *locale->decimal_point;
        for (char& c : token)
            if (c == '.') c = point;
        return std::isfinite(std::strtod(token.c_str(), nullptr));
    }

    const unsigned char* m_p;
    const unsigned char* m_end;
};

}  // namespace

std::filesystem::path Folder() { return engine::storage::Paths::DataFolder() / "Cache"; }

std::string CacheName(std::string_view url) { return engine::codec::Md5Hex(url); }

std::filesystem::path FileFor(std::string_view url) { return Folder() / CacheName(url); }

bool IsCacheName(std::string_view name) {
    if (name.size() != 32) return false;
    for (char c : name)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::optional<std::string> CheckUrl(std::string_view url) {
    const std::string scheme = engine::net::UrlScheme(url);
    if (scheme != "http" && scheme != "https" && scheme != "file") return "not an http, https or file address";
    std::string_view rest = url.substr(scheme.size() + 1);
    if (rest.substr(0, 2) != "//") return "no authority after the scheme";
    rest.remove_prefix(2);
    const std::size_t pathStart = rest.find('/');
    std::string_view path = pathStart == std::string_view::npos ? std::string_view{} : rest.substr(pathStart);
    path = path.substr(0, path.find_first_of("?#"));
    const std::string decoded = Unescape(path);
    if (decoded.find('\0') != std::string::npos) return "a NUL in the path";
    if (decoded.find('\\') != std::string::npos) return "a backslash in the path";
    std::size_t start = 0;
    while (start <= decoded.size()) {
        const std::size_t slash = decoded.find('/', start);
        const std::string_view segment =
            std::string_view(decoded).substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (segment == "." || segment == "..") return "a \".\" or \"..\" segment in the path";
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return std::nullopt;
}

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    while (i < n) {
        // Runs of ASCII, eight bytes at a time.
        while (n - i >= 8 && !(Load8(bytes + i) & kHighBits)) i += 8;
        if (i == n) break;
        const unsigned char c = bytes[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        std::uint32_t code = 0;
        if ((c & 0xE0) == 0xC0) extra = 1, code = c & 0x1F;
        else if ((c & 0xF0) == 0xE0) extra = 2, code = c & 0x0F;
        else if ((c & 0xF8) == 0xF0) extra = 3, code = c & 0x07;
        else return false;
        if (i + static_cast<std::size_t>(extra) >= n) return false;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            code = (code << 6) | (cc & 0x3F);
        }
        static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (code < kMin[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

std::string_view StripBom(std::string_view text) {
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    return text;
}

std::optional<std::string> CheckContent(ContentKind kind, std::span<const std::uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (kind == ContentKind::Image) {
        if (bytes.size() > kMaxImageBytes) return "an image file over " + std::to_string(kMaxImageBytes) + " bytes";
        if (engine::codec::DetectImageFormat(bytes) != engine::codec::ImageFormat::Png) return "not a PNG image";
        engine::codec::ImageLimits limits;
        limits.maxSide = kMaxImageSide;
        limits.maxPixels = static_cast<std::uint64_t>(kMaxImageSide) * kMaxImageSide;
        if (!engine::codec::DecodeImage(bytes, limits)) return "a PNG that does not decode within 4096 x 4096";
        return std::nullopt;
    }
    if (bytes.size() > kMaxTextBytes) return "a text over " + std::to_string(kMaxTextBytes) + " bytes";
    if (!IsValidUtf8(text)) return "not UTF-8 text";
    const std::string_view body = StripBom(text);
    switch (kind) {
        case ContentKind::Description: {
            if (!JsonShapeCheck(body).ObjectOrArray()) return "not a JSON object or array";
            return std::nullopt;
        }
        case ContentKind::Shapes: {
            pugi::xml_document document;
            const auto result = document.load_buffer(body.data(), body.size());
            if (!result) return std::string("not XML: ") + result.description();
            return std::nullopt;
        }
        case ContentKind::Table: {
            const std::size_t end = body.find_first_of("\r\n");
            const std::string_view header = body.substr(0, end);
            if (header.find('|') == std::string_view::npos) return "no \"|\"-separated header line";
            return std::nullopt;
        }
        case ContentKind::CatalogText:
        case ContentKind::Image: return std::nullopt;
    }
    return std::nullopt;
}

bool Write(std::string_view url, std::span<const std::uint8_t> bytes) {
    const std::filesystem::path folder = Folder();
    if (!engine::storage::CreateDirectories(folder)) {
        engine::Log::Error("HueGarden cache: cannot create " + folder.string());
        return false;
    }
    return engine::storage::WriteFileAtomic(folder / CacheName(url), bytes);
}

void Discard(std::string_view url, const std::string& reason) {
    const std::filesystem::path file = FileFor(url);
    engine::Log::Warning("HueGarden cache: the cached copy of " + std::string(url) + " (" + file.filename().string() +
                         ") is " + reason + "; deleted, fetching it again");
    engine::storage::DeleteFile(file);
}

}  // namespace huegarden::cache
