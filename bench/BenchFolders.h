#pragma once
// Data, cache and settings folders of a benchmark's own under the system's
// temporary folder, so nothing of the player's is read or written, with the
// build's built-in folder and no analytics file.

#include <filesystem>
#include <string>

#include "engine/host/Analytics.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Settings.h"

namespace benchsupport {

inline std::filesystem::path UseBenchFolders(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(folder);
    engine::storage::Paths::SetDataFolder(folder);
    engine::storage::Paths::SetCacheFolder(folder / "cache");
    engine::storage::Paths::SetBuiltinFolder(TESSELKA_BUILTIN_DIR);
    engine::storage::Settings::SetFile(folder / "settings.json");
    engine::host::Analytics::SetFileEnabled(false);
    return folder;
}

}  // namespace benchsupport
