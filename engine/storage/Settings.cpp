#include "engine/storage/Settings.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <system_error>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"

// The store file is one compact JSON document:
//
//   {"values":{"coins":{"i":5},"volume":{"f":0.75},"name":{"s":"Ann"}},"version":1}
//
// Every value is an object with exactly one member whose name gives its type:
// "i" a 32-bit integer, "f" a float (a JSON number, or the text "nan", "inf"
// or "-inf" for values JSON cannot hold), "s" a text. Keys and texts are
// UTF-8; a key or text that is not valid UTF-8 is stored with U+FFFD in place
// of the broken bytes (in memory as well, so what is read back before and
// after a restart is the same). The file is written whole, keys sorted.
//
// A value is read only as the type it was stored with: GetInt of a key that
// holds a float or a text gives the fallback, and so on; Set of another type
// replaces the value and its type.
//
// A store file that cannot be read, is larger than kMaxStoreBytes, is not
// valid JSON, has another version or holds a value of an unknown shape is
// logged and read as empty. The first save afterwards first renames it to
// "<file>.damaged", so its content is kept for inspection rather than lost.

namespace engine::storage {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr std::uintmax_t kMaxStoreBytes = 16ull * 1024 * 1024;
constexpr int kFormatVersion = 1;
// The format nests three levels; anything much deeper is not ours and is
// refused before the parser sees it.
constexpr int kMaxNesting = 16;
// Upper bound of the bytes the document needs around its values.
constexpr std::size_t kDocumentOverhead = 64;
// After a failed flush, FlushIfDirty waits 1, 3, 7 ... at most this many calls
// before it tries again, so a full disk does not cost a write and a log line
// every frame.
constexpr int kMaxFlushBackoff = 255;

using Entry = std::variant<std::int32_t, float, std::string>;

struct Store {
    bool loaded = false;
    std::optional<fs::path> explicitFile;
    fs::path file;  // the file the values in memory belong to (when loaded)
    std::map<std::string, Entry, std::less<>> values;
    std::size_t encodedBytes = kDocumentOverhead;
    bool dirty = false;
    bool damaged = false;  // the file on disk was unreadable: keep it aside before replacing it
    int failedFlushes = 0;
    int flushCallsToSkip = 0;
};

Store& TheStore() {
    static Store store;
    return store;
}

fs::path DefaultFile() { return Paths::DataFolder() / "settings.json"; }

bool IsValidUtf8(std::string_view text) {
    try {
        (void)json(std::string(text)).dump();
        return true;
    } catch (const json::exception&) {
        return false;
    }
}

// The text with every invalid UTF-8 sequence replaced by U+FFFD.
std::string SanitizedUtf8(std::string_view text) {
    try {
        std::string quoted = json(std::string(text)).dump(-1, ' ', false, json::error_handler_t::replace);
        return json::parse(quoted).get<std::string>();
    } catch (const json::exception&) {
        return {};
    }
}

std::string StoredText(std::string_view text, const char* what) {
    if (IsValidUtf8(text)) return std::string(text);
    Log::Warning(std::string("Settings: ") + what + " is not valid UTF-8; broken bytes are stored as U+FFFD");
    return SanitizedUtf8(text);
}

// Bytes the text takes as a JSON string, at most.
std::size_t EncodedTextBytes(std::string_view text) {
    std::size_t bytes = 2;
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            bytes += 2;
        } else if (c < 0x20) {
            bytes += 6;
        } else {
            bytes += 1;
        }
    }
    return bytes;
}

// Bytes one "key":{"t":value}, pair takes in the document, at most.
std::size_t EncodedEntryBytes(std::string_view key, const Entry& entry) {
    std::size_t valueBytes = 0;
    if (std::holds_alternative<std::int32_t>(entry)) {
        valueBytes = 11;  // -2147483648
    } else if (std::holds_alternative<float>(entry)) {
        valueBytes = 25;  // a double in its shortest round-trip form
    } else {
        valueBytes = EncodedTextBytes(std::get<std::string>(entry));
    }
    return EncodedTextBytes(key) + 1 + 6 + valueBytes + 1;
}

bool SameEntry(const Entry& a, const Entry& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

// Deepest nesting of arrays and objects, counted outside strings.
int NestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
            if (deepest > kMaxNesting) return deepest;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}

std::optional<Entry> ParseEntry(const json& value) {
    if (!value.is_object() || value.size() != 1) return std::nullopt;
    auto member = value.begin();
    const std::string& tag = member.key();
    const json& content = member.value();
    if (tag == "i") {
        if (content.is_number_unsigned()) {
            auto number = content.get<std::uint64_t>();
            if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
            return Entry(static_cast<std::int32_t>(number));
        }
        if (content.is_number_integer()) {
            auto number = content.get<std::int64_t>();
            if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max()) {
                return std::nullopt;
            }
            return Entry(static_cast<std::int32_t>(number));
        }
        return std::nullopt;
    }
    if (tag == "f") {
        if (content.is_string()) {
            const auto& word = content.get_ref<const std::string&>();
            if (word == "nan") return Entry(std::numeric_limits<float>::quiet_NaN());
            if (word == "inf") return Entry(std::numeric_limits<float>::infinity());
            if (word == "-inf") return Entry(-std::numeric_limits<float>::infinity());
            return std::nullopt;
        }
        if (!content.is_number()) return std::nullopt;
        double number = content.get<double>();
        // Converting a double beyond the float range is undefined; such a
        // value was never written by this store.
        if (!std::isfinite(number) || std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
            return std::nullopt;
        }
        return Entry(static_cast<float>(number));
    }
    if (tag == "s") {
        if (!content.is_string()) return std::nullopt;
        return Entry(content.get<std::string>());
    }
    return std::nullopt;
}

// Fills the values from the file's text; the reason of the failure otherwise.
std::optional<std::string> ParseStore(std::string_view text, std::map<std::string, Entry, std::less<>>& values) {
    if (text.empty()) return "the file is empty";
    if (NestingDepth(text) > kMaxNesting) return "it is nested too deeply";
    json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) return "it is not valid JSON (truncated or corrupted)";
    if (!document.is_object()) return "it is not a JSON object";
    auto version = document.find("version");
    if (version == document.end() || !version->is_number_integer()) return "it has no version";
    if (version->get<std::int64_t>() != kFormatVersion) {
        return "its version " + version->dump() + " is not " + std::to_string(kFormatVersion);
    }
    auto stored = document.find("values");
    if (stored == document.end() || !stored->is_object()) return "it has no values object";
    for (const auto& [key, value] : stored->items()) {
        auto entry = ParseEntry(value);
        if (!entry) return "a value is of an unknown type or out of range";
        values.emplace(key, std::move(*entry));
    }
    return std::nullopt;
}

json EntryJson(const Entry& entry) {
    if (const auto* number = std::get_if<std::int32_t>(&entry)) return json{{"i", *number}};
    if (const auto* number = std::get_if<float>(&entry)) {
        if (std::isnan(*number)) return json{{"f", "nan"}};
        if (std::isinf(*number)) return json{{"f", *number > 0 ? "inf" : "-inf"}};
        return json{{"f", static_cast<double>(*number)}};
    }
    return json{{"s", std::get<std::string>(entry)}};
}

std::optional<std::string> SerializeStore(const Store& store) {
    try {
        json values = json::object();
        for (const auto& [key, entry] : store.values) values[key] = EntryJson(entry);
        json document = {{"version", kFormatVersion}, {"values", std::move(values)}};
        return document.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
    } catch (const std::exception& error) {
        Log::Error(std::string("Settings: cannot encode the store: ") + error.what());
        return std::nullopt;
    }
}

void RecountBytes(Store& store) {
    store.encodedBytes = kDocumentOverhead;
    for (const auto& [key, entry] : store.values) store.encodedBytes += EncodedEntryBytes(key, entry);
}

void MarkDamaged(Store& store, const std::string& reason) {
    store.values.clear();
    store.damaged = true;
    Log::Error("Settings: store file " + store.file.string() + " is damaged (" + reason +
               "); reading it as empty. It is kept as " + store.file.string() + ".damaged at the next save");
}

Store& Loaded() {
    Store& store = TheStore();
    if (store.loaded) return store;
    store.loaded = true;
    store.values.clear();
    store.dirty = false;
    store.damaged = false;
    store.failedFlushes = 0;
    store.flushCallsToSkip = 0;
    store.file = store.explicitFile ? *store.explicitFile : DefaultFile();

    std::error_code ec;
    if (!fs::exists(store.file, ec)) {
        RecountBytes(store);
        return store;
    }
    if (!fs::is_regular_file(store.file, ec)) {
        Log::Error("Settings: store file " + store.file.string() + " is not a regular file; the store is empty");
        RecountBytes(store);
        return store;
    }
    try {
        auto text = ReadTextFile(store.file, kMaxStoreBytes);
        if (!text) {
            MarkDamaged(store, "it cannot be read or is larger than " + std::to_string(kMaxStoreBytes) + " bytes");
        } else if (auto failure = ParseStore(*text, store.values)) {
            MarkDamaged(store, *failure);
        }
    } catch (const std::exception& error) {
        MarkDamaged(store, error.what());
    }
    RecountBytes(store);
    return store;
}

// The stored form of a key being looked up: only a key that is not valid
// UTF-8 needs the replacement, and only a miss can be such a key.
template <class Map>
auto FindKey(Map& values, std::string_view key) {
    auto found = values.find(key);
    if (found == values.end() && !IsValidUtf8(key)) found = values.find(SanitizedUtf8(key));
    return found;
}

template <class T>
std::optional<T> Get(std::string_view key) {
    Store& store = Loaded();
    auto found = FindKey(store.values, key);
    if (found == store.values.end()) return std::nullopt;
    if (const T* value = std::get_if<T>(&found->second)) return *value;
    return std::nullopt;
}

void Set(std::string_view rawKey, Entry entry) {
    Store& store = Loaded();
    std::string key = StoredText(rawKey, "a key");
    if (auto* text = std::get_if<std::string>(&entry)) *text = StoredText(*text, "the text of a key");
    auto found = store.values.find(key);
    std::size_t oldBytes = 0;
    if (found != store.values.end()) {
        if (SameEntry(found->second, entry)) return;
        oldBytes = EncodedEntryBytes(key, found->second);
    }
    std::size_t newBytes = EncodedEntryBytes(key, entry);
    if (store.encodedBytes - oldBytes + newBytes > kMaxStoreBytes) {
        Log::Error("Settings: not storing a value of " + std::to_string(newBytes) + " bytes: the store would exceed " +
                   std::to_string(kMaxStoreBytes) + " bytes");
        return;
    }
    store.encodedBytes = store.encodedBytes - oldBytes + newBytes;
    store.values.insert_or_assign(std::move(key), std::move(entry));
    store.dirty = true;
}

bool WriteStore(Store& store) {
    auto text = SerializeStore(store);
    if (!text) return false;
    if (text->size() > kMaxStoreBytes) {
        Log::Error("Settings: the store is larger than " + std::to_string(kMaxStoreBytes) + " bytes; not saved");
        return false;
    }
    if (!store.file.parent_path().empty()) CreateDirectories(store.file.parent_path());
    std::error_code ec;
    if (store.damaged && fs::exists(store.file, ec)) {
        fs::path aside = store.file;
        aside += ".damaged";
        fs::rename(store.file, aside, ec);
        if (ec) {
            Log::Error("Settings: cannot keep the damaged store file " + store.file.string() + " as " +
                       aside.string() + " (" + ec.message() + "); not replacing it");
            return false;
        }
        Log::Warning("Settings: the damaged store file was kept as " + aside.string());
    }
    store.damaged = false;
    if (!WriteFileAtomic(store.file, *text)) {
        Log::Error("Settings: cannot save the store to " + store.file.string());
        return false;
    }
    store.dirty = false;
    store.failedFlushes = 0;
    store.flushCallsToSkip = 0;
    return true;
}

}  // namespace

bool Settings::HasKey(std::string_view key) {
    Store& store = Loaded();
    return FindKey(store.values, key) != store.values.end();
}

std::int32_t Settings::GetInt(std::string_view key, std::int32_t fallback) {
    return Get<std::int32_t>(key).value_or(fallback);
}

float Settings::GetFloat(std::string_view key, float fallback) { return Get<float>(key).value_or(fallback); }

std::string Settings::GetString(std::string_view key, std::string_view fallback) {
    if (auto value = Get<std::string>(key)) return std::move(*value);
    return std::string(fallback);
}

void Settings::SetInt(std::string_view key, std::int32_t value) { Set(key, Entry(value)); }
void Settings::SetFloat(std::string_view key, float value) { Set(key, Entry(value)); }
void Settings::SetString(std::string_view key, std::string_view value) { Set(key, Entry(std::string(value))); }

void Settings::DeleteKey(std::string_view key) {
    Store& store = Loaded();
    auto found = FindKey(store.values, key);
    if (found == store.values.end()) return;
    store.encodedBytes -= EncodedEntryBytes(found->first, found->second);
    store.values.erase(found);
    store.dirty = true;
}

void Settings::DeleteAll() {
    Store& store = Loaded();
    if (store.values.empty()) return;
    store.values.clear();
    RecountBytes(store);
    store.dirty = true;
}

bool Settings::Save() {
    Store& store = TheStore();
    if (!store.loaded || !store.dirty) return true;
    return WriteStore(store);
}

void Settings::FlushIfDirty() {
    Store& store = TheStore();
    if (!store.loaded || !store.dirty) return;
    if (store.flushCallsToSkip > 0) {
        --store.flushCallsToSkip;
        return;
    }
    if (WriteStore(store)) return;
    store.failedFlushes = std::min(store.failedFlushes + 1, 8);
    store.flushCallsToSkip = std::min((1 << store.failedFlushes) - 1, kMaxFlushBackoff);
}

bool Settings::IsDirty() {
    const Store& store = TheStore();
    return store.loaded && store.dirty;
}

fs::path Settings::File() {
    const Store& store = TheStore();
    if (store.explicitFile) return *store.explicitFile;
    if (store.loaded) return store.file;
    return DefaultFile();
}

void Settings::SetFile(const fs::path& file) {
    Store& store = TheStore();
    if (store.loaded && store.dirty) {
        Log::Warning("Settings: unsaved changes of " + store.file.string() + " are dropped");
    }
    if (file.empty()) {
        store.explicitFile.reset();
    } else {
        store.explicitFile = file;
    }
    store.loaded = false;
    store.values.clear();
    store.dirty = false;
    store.damaged = false;
}

void Settings::ReloadForTesting() {
    Store& store = TheStore();
    store.loaded = false;
    store.values.clear();
    store.dirty = false;
    store.damaged = false;
}

}  // namespace engine::storage
