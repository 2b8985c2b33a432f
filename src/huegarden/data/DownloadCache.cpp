/*
 * Decides where a download is kept on disk and whether an address or a body may be used at all.
 * FileFor turns an address into a path through CacheName, and Write and Discard use the same name,
 * so one address maps to one file. CheckUrl and CheckContent return a reason text on refusal and
 * nothing on success. Write does not call CheckContent itself: the caller checks first, and hands
 * a failed check's reason to Discard. The functions keep no state in memory.
 */
#include "src/huegarden/data/DownloadCache.h"

#include <pugixml.hpp>

#include <cstring>

#include "engine/codec/Image.h"
#include "engine/codec/JsonMap.h"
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
    // Stops at the first round that changes nothing; the bound of four keeps the work limited for
    // deeply nested escapes.
    for (int round = 0; round < 4; ++round) {
        std::string next = engine::net::PercentDecoded(current);
        const bool changed = next != current;
        current = std::move(next);
        if (!changed) break;
    }
    return current;
}

// The top bit of each of eight bytes; ASCII bytes have it clear, so a word that gives zero under
// this mask is all ASCII.
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

std::uint64_t Load8(const unsigned char* p) {
    std::uint64_t word;
    // Copied rather than read through a cast pointer, as p need not be aligned for a 64-bit read.
    std::memcpy(&word, p, sizeof word);
    return word;
}

// Whether a JSON text's value is an object or an array: its first token,
// past a byte-order mark and white space, opens one.
bool OpensContainer(std::string_view text) {
    const std::string_view body = StripBom(text);
    const std::size_t first = body.find_first_not_of(" \t\n\r");
    return first != std::string_view::npos && (body[first] == '{' || body[first] == '[');
}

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
    // Query and fragment are cut off before unescaping, so an escaped "%3F" stays part of the path
    // that is tested.
    path = path.substr(0, path.find_first_of("?#"));
    const std::string decoded = Unescape(path);
    if (decoded.find('\0') != std::string::npos) return "a NUL in the path";
    if (decoded.find('\\') != std::string::npos) return "a backslash in the path";
    std::size_t start = 0;
    // The test is <= so that an empty path and the part after a trailing slash still go round
    // once; "/a/../b" is seen as "", "a", "..", and refused there.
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
        // The lead byte gives the number of continuation bytes and the first bits of the code. E4
        // B8 AD has extra 2 and code 4, which grows to 0x138 and then 0x4E2D.
        if ((c & 0xE0) == 0xC0) extra = 1, code = c & 0x1F;
        else if ((c & 0xF0) == 0xE0) extra = 2, code = c & 0x0F;
        else if ((c & 0xF8) == 0xF0) extra = 3, code = c & 0x07;
        else return false;
        // The last continuation byte is at i + extra, which must lie inside the text; a sequence
        // cut off at the end is refused.
        if (i + static_cast<std::size_t>(extra) >= n) return false;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            code = (code << 6) | (cc & 0x3F);
        }
        // Smallest code allowed for each length, which refuses overlong forms: C0 80 gives code 0,
        // below 0x80. Surrogates and codes above 0x10FFFF are refused as well.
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
    // Images leave before the text checks, as their bytes need not be UTF-8.
    if (kind == ContentKind::Image) {
        if (bytes.size() > kMaxImageBytes) return "an image file over " + std::to_string(kMaxImageBytes) + " bytes";
        if (engine::codec::DetectImageFormat(bytes) != engine::codec::ImageFormat::Png) return "not a PNG image";
        engine::codec::ImageLimits limits;
        limits.maxSide = kMaxImageSide;
        limits.maxPixels = static_cast<std::uint64_t>(kMaxImageSide) * kMaxImageSide;
        // A full decode whose pixels are dropped, so a file recognised as PNG that cannot be
        // decoded is also refused.
        if (!engine::codec::DecodeImage(bytes, limits)) return "a PNG that does not decode within 4096 x 4096";
        return std::nullopt;
    }
    if (bytes.size() > kMaxTextBytes) return "a text over " + std::to_string(kMaxTextBytes) + " bytes";
    if (!IsValidUtf8(text)) return "not UTF-8 text";
    const std::string_view body = StripBom(text);
    switch (kind) {
        case ContentKind::Description: {
            // Only checked here: the description's reader builds the tree
            // when the picture is opened.
            if (!OpensContainer(body) || !engine::codec::IsJson(body)) return "not a JSON object or array";
            return std::nullopt;
        }
        case ContentKind::Shapes: {
            pugi::xml_document document;
            const auto result = document.load_buffer(body.data(), body.size());
            if (!result) return std::string("not XML: ") + result.description();
            return std::nullopt;
        }
        case ContentKind::Table: {
            // Without a line break end is npos and the whole body counts as the header.
            const std::size_t end = body.find_first_of("\r\n");
            const std::string_view header = body.substr(0, end);
            if (header.find('|') == std::string_view::npos) return "no \"|\"-separated header line";
            return std::nullopt;
        }
        // A catalog text has only its size and UTF-8 checked; images have returned already.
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
