/*
 * Turns the text of a catalog list into typed entries and checks every key it reads. OpenList
 * parses the text and returns the array under the root key; each element then suits the Read
 * function of its kind, with its index for the error message. A Read function makes one
 * EntryReader, reads its keys in a row and ends in Result, which drops the whole entry if any read
 * failed. Failures come back as an empty optional, with the reason in the error string when the
 * caller gave one.
 */
#include "src/huegarden/catalog/CatalogFiles.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "src/huegarden/data/HueGardenDates.h"

namespace huegarden::catalog {
namespace {

using nlohmann::json;

// Reads the keys of one entry; the first failure is kept and every later
// read answers its default, so a reader can read every key and ask once.
class EntryReader {
public:
    // Anything but an object fails at once, including the null that OpenList appends to an
    // overlong list. The entry is held by reference and must outlive the reader.
    EntryReader(const json& entry, std::size_t index, std::string* error) : m_entry(entry), m_index(index), m_error(error) {
        if (!entry.is_object()) Fail("", "an object");
    }
    bool Ok() const { return m_ok; }

    // A key set to null counts as missing. After a failure every key looks missing, which is what
    // makes the later reads harmless.
    const json* Find(const char* key) const {
        if (!m_ok) return nullptr;
        auto it = m_entry.find(key);
        if (it == m_entry.end() || it->is_null()) return nullptr;
        return &*it;
    }

    std::optional<std::string> OptionalText(const char* key) {
        const json* node = Find(key);
        if (!node) return std::nullopt;
        std::string text;
        if (node->is_string()) {
            text = node->get<std::string>();
        } else if (node->is_number() || node->is_boolean()) {
            // Numbers and booleans are accepted as their JSON text, so 12 reads as "12" and true
            // as "true".
            text = node->dump();
        } else {
            Fail(key, "a text");
            return std::nullopt;
        }
        if (text.size() > kMaxTextBytes) {
            Fail(key, "a text of at most " + std::to_string(kMaxTextBytes) + " bytes");
            return std::nullopt;
        }
        // The bytes are taken as unsigned so that UTF-8 bytes from 0x80 up pass; as signed chars
        // they could be negative and fall below 0x20.
        for (unsigned char c : text) {
            if (c < 0x20 || c == 0x7F) {
                Fail(key, "a text without control characters");
                return std::nullopt;
            }
        }
        return text;
    }
    // Required means present and not null; an empty string passes. The m_ok test only matters for
    // a truly missing key, as OptionalText has already reported a bad one.
    std::string Text(const char* key) {
        auto text = OptionalText(key);
        if (!text && m_ok) Fail(key, "a text (required)");
        return text.value_or(std::string());
    }

    bool Bool(const char* key, bool required, bool fallback = false) {
        const json* node = Find(key);
        if (!node) {
            if (required && m_ok) Fail(key, "a boolean (required)");
            return fallback;
        }
        if (!node->is_boolean()) {
            Fail(key, "a boolean");
            return fallback;
        }
        return node->get<bool>();
    }

    std::int32_t Int(const char* key, bool required, std::int32_t fallback = 0) {
        const json* node = Find(key);
        if (!node) {
            if (required && m_ok) Fail(key, "an integer (required)");
            return fallback;
        }
        // Non-negative numbers are parsed as unsigned, so they are compared in that type before
        // the cast: 2147483647 passes, 2147483648 falls through to Fail. A number with a fraction
        // part, even 3.0, is no integer and fails too.
        if (node->is_number_unsigned()) {
            const auto value = node->get<std::uint64_t>();
            if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
                return static_cast<std::int32_t>(value);
        } else if (node->is_number_integer()) {
            const auto value = node->get<std::int64_t>();
            if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max())
                return static_cast<std::int32_t>(value);
        }
        Fail(key, "a 32-bit integer");
        return fallback;
    }

    // Goes through OptionalText, so 1.5 and "1.5" read alike. A missing key gives 0, but a text
    // that is present and empty fails.
    float Decimal(const char* key) {
        auto text = OptionalText(key);
        if (!text) return 0.0f;
        auto value = ParseDecimal(*text);
        if (!value) Fail(key, "a decimal number");
        return value.value_or(0.0f);
    }

    std::optional<engine::DateTime> Date(const std::string& text, const char* key) {
        auto date = dates::Parse(text);
        if (!date) Fail(key, "a date \"yyyy/M/d\"");
        return date;
    }

    // Only the first failure is written, giving for example: entry 3 "price": expected a 32-bit
    // integer. An empty key leaves out the quoted part, for faults of the entry as a whole.
    void Fail(const std::string& key, const std::string& expected) {
        if (!m_ok) return;
        m_ok = false;
        if (m_error) {
            *m_error = "entry " + std::to_string(m_index) + (key.empty() ? "" : " \"" + key + "\"") + ": expected " +
                       expected;
        }
    }

private:
    const json& m_entry;
    std::size_t m_index;
    std::string* m_error;
    bool m_ok = true;
};

// The last step of each reader. Values half filled with defaults after a failure never leave this
// file, so the readers need not check in between.
template <class T>
std::optional<T> Result(const EntryReader& reader, T&& value) {
    if (!reader.Ok()) return std::nullopt;
    return std::forward<T>(value);
}

// The keys every picture list shares.
void ReadPictureKeys(EntryReader& r, PictureEntry& e) {
    e.name = r.Text("name");
    e.isLock = r.Bool("isLock", true);
    e.isNew = r.Bool("isNew", true);
    e.isPureVector = r.Bool("isPureVector", false);
    e.isColorful = r.Bool("isColorful", false);
    e.price = r.Int("price", false);
}

}  // namespace

// Reads the whole text or nothing: "1.5" gives 1.5, while "1,5" stops at the comma and is refused.
// The result does not depend on the locale.
std::optional<float> ParseDecimal(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // from_chars takes a minus sign but no plus, so a leading plus is removed by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // from_chars also understands "inf" and "nan", which isfinite refuses. The bound of 1e30 keeps
    // the cast to float within its range.
    if (ec != std::errc() || ptr != end || !std::isfinite(value) || std::fabs(value) > 1e30) return std::nullopt;
    return static_cast<float>(value);
}

// The size is checked before parsing, so an oversized text costs no parse. The parser is told not
// to throw, and bad JSON shows up as a discarded value.
std::optional<nlohmann::json> OpenList(std::string_view text, const char* rootKey, std::string* error) {
    auto fail = [error](std::string reason) -> std::optional<nlohmann::json> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    if (text.size() > kMaxFileBytes) return fail("the file is larger than " + std::to_string(kMaxFileBytes) + " bytes");
    json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) return fail("the text is not JSON");
    if (!root.is_object()) return fail("the text is not a JSON object");
    auto it = root.find(rootKey);
    if (it == root.end()) return fail(std::string("no \"") + rootKey + "\"");
    if (!it->is_array()) return fail(std::string("\"") + rootKey + "\" is not an array");
    if (it->size() > kMaxEntries) {
        // The first entries are kept; the one past the bound fails the list there.
        json list = json::array();
        for (std::size_t i = 0; i < kMaxEntries; ++i) list.push_back(std::move((*it)[i]));
        // The null stands at index kMaxEntries. A reader given it fails with "expected an object",
        // after the entries before it could still be read.
        list.push_back(nullptr);
        return list;
    }
    return std::move(*it);
}

// Looks at the name alone, so an entry whose other keys are wrong still gives its name.
std::optional<std::string> ReadName(const nlohmann::json& entry, std::size_t index, std::string* error) {
    EntryReader r(entry, index, error);
    std::string name = r.Text("name");
    return Result(r, std::move(name));
}

std::optional<AlbumEntry> ReadAlbumEntry(const nlohmann::json& entry, std::size_t index, std::string* error) {
    EntryReader r(entry, index, error);
    AlbumEntry e;
    if (auto type = r.OptionalText("albumType")) {
        auto parsed = ParseAlbumType(*type);
        if (!parsed) r.Fail("albumType", "a kind of album");
        // An unknown kind has already failed the entry, so Normal here is only a filler that
        // Result discards. A missing kind leaves the default of AlbumEntry.
        e.albumType = parsed.value_or(AlbumType::Normal);
    }
    e.isNew = r.Bool("isNew", false);
    // The default date stands in for a missing key only; an empty text is passed on to the date
    // parser.
    const std::string newest = r.OptionalText("newestDate").value_or("2020/8/8");
    if (r.Ok()) e.newestDate = r.Date(newest, "newestDate").value_or(engine::DateTime());
    e.name = r.Text("name");
    e.folder = r.Text("folder");
    return Result(r, std::move(e));
}

std::optional<BannerEntry> ReadBannerEntry(const nlohmann::json& entry, std::size_t index, std::string* error) {
    EntryReader r(entry, index, error);
    BannerEntry e;
    e.name = r.Text("name");
    e.folder = r.Text("folder");
    e.picture = r.Text("picture");
    if (!r.Ok()) return std::nullopt;
    // The one lenient key: a jump that is missing or unknown is no jump.
    std::optional<BannerJumpType> jump;
    if (const json* node = r.Find("jumpType"); node && node->is_string()) jump = ParseBannerJumpType(node->get<std::string>());
    e.jumpType = jump.value_or(BannerJumpType::Normal);
    // Which target keys are required depends on the jump: a PlayGame banner without
    // textureInfoName is refused, while a Normal one is not even asked for it.
    if (e.jumpType == BannerJumpType::PlayGame) {
        e.albumName = r.Text("albumName");
        e.textureInfoName = r.Text("textureInfoName");
    } else if (e.jumpType == BannerJumpType::Themes) {
        e.albumName = r.Text("albumName");
        e.themeName = r.Text("themeName");
    }
    return Result(r, std::move(e));
}

std::optional<PictureEntry> ReadAlbumPictureEntry(const nlohmann::json& entry, std::size_t index, std::string* error) {
    EntryReader r(entry, index, error);
    PictureEntry e;
    ReadPictureKeys(r, e);
    e.eventDate = r.OptionalText("eventDate");
    e.currentDate = r.OptionalText("currentDate");
    // Unlike in ReadAlbumEntry, an empty newestDate counts as no date here. Any other text must
    // parse or the entry fails.
    if (auto newest = r.OptionalText("newestDate"); newest && !newest->empty()) e.newestDate = r.Date(*newest, "newestDate");
    e.isHot = r.Bool("isHot", false);
    return Result(r, std::move(e));
}

// Reads just the shared keys; dates and isHot in such an entry are ignored and keep their
// defaults.
std::optional<PictureEntry> ReadListPictureEntry(const nlohmann::json& entry, std::size_t index, std::string* error) {
    EntryReader r(entry, index, error);
    PictureEntry e;
    ReadPictureKeys(r, e);
    return Result(r, std::move(e));
}

std::optional<NewestOrderEntry> ReadNewestOrderEntry(const nlohmann::json& entry, std::size_t index, std::string* error) {
    EntryReader r(entry, index, error);
    NewestOrderEntry e;
    e.name = r.Text("name");
    // Required, because a default of 0 could not be told from a real index 0.
    e.insertIndex = r.Int("insertIndex", true);
    e.isShowHot = r.Bool("isShowHot", false);
    return Result(r, std::move(e));
}

std::optional<ThemeEntry> ReadThemeEntry(const nlohmann::json& entry, std::size_t index, std::string* error) {
    EntryReader r(entry, index, error);
    ThemeEntry e;
    e.name = r.Text("name");
    e.folder = r.Text("folder");
    e.bannerName = r.Text("bannerName");
    e.price = r.Int("price", true);
    e.cardinality = r.Decimal("cardinality");
    e.increment0 = r.Decimal("increment0");
    e.increment1 = r.Decimal("increment1");
    e.increment2 = r.Decimal("increment2");
    e.updateTime = r.Text("updateTime");
    // Parsed only as a check; the entry keeps the date as text.
    if (r.Ok()) r.Date(e.updateTime, "updateTime");
    return Result(r, std::move(e));
}

std::optional<PuzzleEntry> ReadPuzzleEntry(const nlohmann::json& entry, std::size_t index, std::string* error) {
    EntryReader r(entry, index, error);
    PuzzleEntry e;
    // Optional and kept as written: it is not checked as a date.
    e.eventDate = r.OptionalText("eventDate");
    e.name = r.Text("name");
    e.folder = r.Text("folder");
    e.completionDiagramName = r.Text("completionDiagramName");
    return Result(r, std::move(e));
}

}  // namespace huegarden::catalog
