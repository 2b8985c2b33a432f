/*
 * Turns typed values into the texts and integers that the key-value store holds, and back. No
 * state is kept here, so each call goes straight to the store. Integer and date lists are built on
 * the string list: their setters format each element and pass the texts on, and their getters
 * parse what GetStringList returns. An element that can't be parsed is logged and skipped, so one
 * bad entry doesn't lose the rest.
 */
#include "src/core/settings/StoredSettingsWrapper.h"

#include <charconv>

#include "engine/log/Log.h"
#include "engine/storage/Settings.h"

namespace tesselka {

using engine::storage::Settings;

bool StoredSettingsWrapper::Exists(std::string_view key) { return Settings::HasKey(key); }

std::string StoredSettingsWrapper::GetString(std::string_view key) { return Settings::GetString(key); }

void StoredSettingsWrapper::SetString(std::string_view key, std::string_view value) { Settings::SetString(key, value); }

// Any text other than "1" reads as false, including "true".
bool StoredSettingsWrapper::GetBool(std::string_view key) { return Settings::GetString(key) == "1"; }

void StoredSettingsWrapper::SetBool(std::string_view key, bool value) { Settings::SetString(key, value ? "1" : "0"); }

// The fallback is 0, so a stored 0 looks the same as a missing key; Exists tells them apart.
std::int32_t StoredSettingsWrapper::GetInt(std::string_view key) { return Settings::GetInt(key, 0); }

void StoredSettingsWrapper::SetInt(std::string_view key, std::int32_t value) { Settings::SetInt(key, value); }

std::vector<std::string> StoredSettingsWrapper::GetStringList(std::string_view key) {
    std::vector<std::string> values;
    const std::string text = Settings::GetString(key);
    std::size_t start = 0;
    // For "a\n\nb\n" the pass takes "a", skips the empty piece at 2, takes "b" at 3, then finds
    // nothing at 5, the text's end. There end becomes 5 and start 6, which stops the loop. Text
    // after a last separator is still taken, so a missing final "\n" loses nothing.
    while (start <= text.size()) {
        std::size_t end = text.find(kListSeparator, start);
        if (end == std::string::npos) end = text.size();
        if (end > start) values.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return values;
}

void StoredSettingsWrapper::SetStringList(std::string_view key, const std::optional<std::vector<std::string>>& values) {
    if (!values) return;
    std::string text;
    // Elements are not escaped: one that contains "\n" reads back as two, and an empty one
    // vanishes, so {"a", "", "b"} returns as {"a", "b"}.
    for (const std::string& value : *values) {
        text += value;
        text += kListSeparator;
    }
    Settings::SetString(key, text);
}

std::vector<std::int32_t> StoredSettingsWrapper::GetIntList(std::string_view key) {
    std::vector<std::int32_t> values;
    for (const std::string& element : GetStringList(key)) {
        std::int32_t value = 0;
        auto result = std::from_chars(element.data(), element.data() + element.size(), value);
        // The whole element must be a number in the 32-bit range: "12x" stops early, "+5" doesn't
        // parse and "2147483648" overflows. Skipped elements shift the later ones, so positions
        // may differ from the stored list.
        if (result.ec != std::errc() || result.ptr != element.data() + element.size()) {
            engine::Log::Warning("Stored setting '" + std::string(key) + "' holds a non-integer element '" + element +
                                 "'; it is skipped");
            continue;
        }
        values.push_back(value);
    }
    return values;
}

void StoredSettingsWrapper::SetIntList(std::string_view key, const std::vector<std::int32_t>& values) {
    std::vector<std::string> texts;
    texts.reserve(values.size());
    for (std::int32_t value : values) texts.push_back(std::to_string(value));
    // The vector converts to an optional that holds a value, so an empty list is written as empty
    // text rather than left untouched.
    SetStringList(key, texts);
}

// The stored format has no field for the kind, so the caller has to pass the one the date was
// written with. A result of MinValue may mean absent, empty or unreadable.
engine::DateTime StoredSettingsWrapper::GetDateTime(std::string_view key, engine::DateTimeKind kind) {
    const std::string text = Settings::GetString(key);
    if (text.empty()) return engine::DateTime::MinValue();
    if (auto parsed = engine::DateTime::ParseStored(text, kind)) return *parsed;
    engine::Log::Warning("Stored setting '" + std::string(key) + "' holds an unreadable date '" + text +
                         "'; it counts as absent");
    return engine::DateTime::MinValue();
}

void StoredSettingsWrapper::SetDateTime(std::string_view key, const engine::DateTime& value) {
    Settings::SetString(key, value.ToStoredText());
}

std::vector<engine::DateTime> StoredSettingsWrapper::GetDateTimeList(std::string_view key) {
    std::vector<engine::DateTime> values;
    for (const std::string& element : GetStringList(key)) {
        // List elements are always read as local times, so only local times should be put into
        // such a list.
        if (auto parsed = engine::DateTime::ParseStored(element, engine::DateTimeKind::Local)) {
            values.push_back(*parsed);
        } else {
            engine::Log::Warning("Stored setting '" + std::string(key) + "' holds an unreadable date '" + element +
                                 "'; it is skipped");
        }
    }
    return values;
}

void StoredSettingsWrapper::SetDateTimeList(std::string_view key, const std::vector<engine::DateTime>& values) {
    std::vector<std::string> texts;
    texts.reserve(values.size());
    for (const auto& value : values) texts.push_back(value.ToStoredText());
    SetStringList(key, texts);
}

void StoredSettingsWrapper::Delete(std::string_view key) { Settings::DeleteKey(key); }

void StoredSettingsWrapper::Clear() { Settings::DeleteAll(); }

}  // namespace tesselka
