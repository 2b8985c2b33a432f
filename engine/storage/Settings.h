#pragma once
// The key-value settings store: integer, float and text values by key.
// Writes are kept in memory and flushed to one file with an atomic replace
// at the end of the frame in which they happened, at an explicit Save, at
// pause and at quit. A damaged store file is logged and read as empty.
//
// A value is read only as the type it was stored with: GetInt of a key that
// holds a float or a text gives the fallback (HasKey is still true). Keys and
// texts are UTF-8; the store file is at most 16 MB, and a write that would
// make it larger is refused and logged.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine::storage {

class Settings {
public:
    static bool HasKey(std::string_view key);
    static std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static void SetInt(std::string_view key, std::int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes pending changes now; true when the store file is up to date.
    static bool Save();
    // Saves only when something changed since the last save (end of frame).
    // After a failed save it waits a growing number of calls (at most 255)
    // before trying again, so a full disk does not cost a write every frame;
    // Save always tries at once.
    static void FlushIfDirty();
    static bool IsDirty();

    // The store file; by default "settings.json" in the data folder. Setting
    // it drops the values in memory; they are read from the new file on
    // next use.
    static std::filesystem::path File();
    static void SetFile(const std::filesystem::path& file);
    // Drops the values in memory without saving, as a process end would after
    // its last flush; the next access reads the file again.
    static void ReloadForTesting();
};

}  // namespace engine::storage
