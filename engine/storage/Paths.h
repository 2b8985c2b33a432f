#pragma once
// The application's folders: persistent data, built-in read-only files and
// the temporary cache. On Linux they follow the XDG base-directory rules;
// each can be overridden (command line, environment, tests).

#include <filesystem>
#include <optional>
#include <string>

namespace engine::storage {

class Paths {
public:
    // The per-application persistent folder, for example
    // $XDG_DATA_HOME/tesselka (~/.local/share/tesselka). Created on first use.
    static std::filesystem::path DataFolder();
    // The data folder's path when it is set or was used already; never
    // creates it (the file functions check their targets against it).
    static std::optional<std::filesystem::path> DataFolderIfKnown();
    // The read-only folder of built-in files (catalogs, pictures, shaders...).
    static std::filesystem::path BuiltinFolder();
    // The per-application cache folder, $XDG_CACHE_HOME/tesselka. Created on first use.
    static std::filesystem::path CacheFolder();

    // Each setter overrides the environment and the defaults; an empty path
    // drops the override again.
    static void SetDataFolder(const std::filesystem::path& folder);
    static void SetBuiltinFolder(const std::filesystem::path& folder);
    static void SetCacheFolder(const std::filesystem::path& folder);

    // The application identifier (package name); the editions test words in it.
    static const std::string& ApplicationIdentifier();
    static void SetApplicationIdentifier(std::string identifier);

    // Forgets every override (tests).
    static void Reset();
};

}  // namespace engine::storage
