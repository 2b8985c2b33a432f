#pragma once
// The typed layer over the key-value settings store, with one fixed text
// encoding per kind: a flag is "1" or "0" (true only for "1"); a list of
// texts is one text with every element followed by "\n", read back without
// empty elements; a date is "yyyy/M/d H:mm:ss".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/DateTime.h"

namespace tesselka {

class StoredSettingsWrapper {
public:
    static bool Exists(std::string_view key);
    static std::string GetString(std::string_view key);
    static void SetString(std::string_view key, std::string_view value);
    static bool GetBool(std::string_view key);
    static void SetBool(std::string_view key, bool value);
    static std::int32_t GetInt(std::string_view key);
    static void SetInt(std::string_view key, std::int32_t value);
    static std::vector<std::string> GetStringList(std::string_view key);
    // An absent list (nullopt) leaves the stored value untouched; an empty
    // one stores the empty text.
    static void SetStringList(std::string_view key, const std::optional<std::vector<std::string>>& values);
    static std::vector<std::int32_t> GetIntList(std::string_view key);
    static void SetIntList(std::string_view key, const std::vector<std::int32_t>& values);
    // Absent, empty or unreadable (logged) gives the minimum date.
    static engine::DateTime GetDateTime(std::string_view key,
                                        engine::DateTimeKind kind = engine::DateTimeKind::Local);
    static void SetDateTime(std::string_view key, const engine::DateTime& value);
    static std::vector<engine::DateTime> GetDateTimeList(std::string_view key);
    static void SetDateTimeList(std::string_view key, const std::vector<engine::DateTime>& values);
    static void Delete(std::string_view key);
    // Deletes every key of the store.
    static void Clear();

    static constexpr char kListSeparator = '\n';
};

}  // namespace tesselka
