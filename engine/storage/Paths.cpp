/*
 * Decides where the application keeps its files and what identifier it goes by. Each getter looks
 * first at the resolved value in the shared PathsState, and only when that is missing goes through
 * override, environment and default, storing the result. Setters change the override and discard
 * the resolved value, so the next getter call decides anew. The data and cache getters also create
 * their folder, while the built-in folder is only named. Files.cpp asks DataFolderIfKnown which
 * folder its writes must not leave.
 */
#include "engine/storage/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/log/Log.h"
#include "engine/storage/Files.h"

// Resolution order, first match wins:
//   data folder:     SetDataFolder, $TESSELKA_DATA_DIR, $XDG_DATA_HOME/tesselka, ~/.local/share/tesselka
//   cache folder:    SetCacheFolder, $TESSELKA_CACHE_DIR, $XDG_CACHE_HOME/tesselka, ~/.cache/tesselka
//   built-in folder: SetBuiltinFolder, $TESSELKA_BUILTIN_DIR, TESSELKA_DEFAULT_BUILTIN_DIR (build
//                    definition), <folder of the executable>/assets
//   identifier:      SetApplicationIdentifier, $TESSELKA_APP_ID, "com.tesselka.Tesselka3D"
// Empty environment values count as unset; relative XDG values are ignored, as
// the base-directory rules require. A folder is resolved once and kept until
// Reset or its setter, so one process never moves its files halfway.

namespace engine::storage {
namespace fs = std::filesystem;

namespace {

constexpr const char* kFolderName = "tesselka";
constexpr const char* kDefaultApplicationIdentifier = "com.tesselka.Tesselka3D";

// Overrides and resolved values are separate so that dropping an override can bring back the
// environment or default.
struct PathsState {
    std::optional<fs::path> dataOverride;
    std::optional<fs::path> cacheOverride;
    std::optional<fs::path> builtinOverride;
    std::optional<std::string> identifierOverride;

    // Empty until the matching getter first runs, and again after its setter or Reset.
    std::optional<fs::path> data;
    std::optional<fs::path> cache;
    std::optional<fs::path> builtin;
    // Kept as one object for the life of the process: ApplicationIdentifier
    // hands out a reference to it.
    std::string identifier;
    // A flag instead of an optional, because the string must stay in place while its value is out
    // of date.
    bool identifierResolved = false;
};

PathsState& State() {
    static PathsState state;
    return state;
}

// Returns a copy, since the text getenv points to can change when the environment is modified.
std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

// Ties a relative path to the working folder of this moment, so a later change of folder does not
// move it: "../x" seen from /home/u becomes /home/x. Links are not resolved, and a path that
// cannot be made absolute is returned as given.
fs::path Absolute(const fs::path& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    return ec ? path : absolute.lexically_normal();
}

// Tries HOME, then the user database, then a folder under the temporary one that carries the user
// id, so users do not share it: id 1000 gives /tmp/tesselka-home-1000 when the temporary folder is
// /tmp.
fs::path HomeFolder() {
    if (auto home = Environment("HOME"); home && fs::path(*home).is_absolute()) return fs::path(*home);
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A return of 0 with found still null means the user has no record. The strings of entry lie
    // in buffer, so pw_dir is copied into a path before the buffer goes away.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        *found->pw_dir) {
        return fs::path(found->pw_dir);
    }
    std::error_code ec;
    fs::path fallback = fs::temp_directory_path(ec);
    if (ec) fallback = "/tmp";
    fallback /= "tesselka-home-" + std::to_string(getuid());
    Log::Warning("Paths: no home folder known; using " + fallback.string());
    return fallback;
}

// $<xdgVariable>/tesselka when the variable holds an absolute path, else ~/<homeRelative>/tesselka.
fs::path XdgFolder(const char* xdgVariable, const char* homeRelative) {
    if (auto value = Environment(xdgVariable); value && fs::path(*value).is_absolute()) {
        return fs::path(*value) / kFolderName;
    }
    return HomeFolder() / homeRelative / kFolderName;
}

// Called only when TESSELKA_DEFAULT_BUILTIN_DIR is not defined; the attribute keeps other builds
// free of an unused-function warning.
[[maybe_unused]] fs::path ExecutableFolder() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) {
        Log::Warning("Paths: cannot locate the executable; built-in files are looked for in the working folder");
        return Absolute(fs::current_path(ec));
    }
    return self.parent_path();
}

// Failure is logged but the path is still returned, so callers learn of it when they use the
// folder. The result refers to the argument, which must outlive it.
const fs::path& EnsureCreated(const fs::path& folder, const char* what) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec) && !CreateDirectories(folder)) {
        Log::Error(std::string("Paths: cannot create the ") + what + " folder " + folder.string());
    }
    return folder;
}

}  // namespace

fs::path Paths::DataFolder() {
    PathsState& state = State();
    if (!state.data) {
        if (state.dataOverride) {
            state.data = *state.dataOverride;
        } else if (auto env = Environment("TESSELKA_DATA_DIR")) {
            state.data = Absolute(*env);
        } else {
            state.data = XdgFolder("XDG_DATA_HOME", ".local/share");
        }
    }
    // Runs on each call, not just the first, so a folder removed meanwhile is made again.
    return EnsureCreated(*state.data, "data");
}

// Does not look at the environment: a folder named only by TESSELKA_DATA_DIR becomes known once
// DataFolder has run. With neither a resolved value nor an override the result is empty, and
// WriteFileAtomic then skips its folder check.
std::optional<fs::path> Paths::DataFolderIfKnown() {
    const PathsState& state = State();
    if (state.data) return state.data;
    return state.dataOverride;
}

fs::path Paths::CacheFolder() {
    PathsState& state = State();
    if (!state.cache) {
        if (state.cacheOverride) {
            state.cache = *state.cacheOverride;
        } else if (auto env = Environment("TESSELKA_CACHE_DIR")) {
            state.cache = Absolute(*env);
        } else {
            state.cache = XdgFolder("XDG_CACHE_HOME", ".cache");
        }
    }
    return EnsureCreated(*state.cache, "cache");
}

fs::path Paths::BuiltinFolder() {
    PathsState& state = State();
    if (!state.builtin) {
        if (state.builtinOverride) {
            state.builtin = *state.builtinOverride;
        } else if (auto env = Environment("TESSELKA_BUILTIN_DIR")) {
            state.builtin = Absolute(*env);
        } else {
#ifdef TESSELKA_DEFAULT_BUILTIN_DIR
            // The build definition takes the place of the executable's folder entirely; the two
            // are not tried in turn.
            state.builtin = Absolute(fs::path(TESSELKA_DEFAULT_BUILTIN_DIR));
#else
            state.builtin = ExecutableFolder() / "assets";
#endif
        }
    }
    return *state.builtin;
}

namespace {
// An empty folder drops the override.
void SetOverride(std::optional<fs::path>& override, std::optional<fs::path>& resolved, const fs::path& folder) {
    if (folder.empty()) {
        override.reset();
    } else {
        override = Absolute(folder);
    }
    // Without this the getter would go on returning the folder it resolved before the change.
    resolved.reset();
}
}  // namespace

void Paths::SetDataFolder(const fs::path& folder) { SetOverride(State().dataOverride, State().data, folder); }

void Paths::SetBuiltinFolder(const fs::path& folder) { SetOverride(State().builtinOverride, State().builtin, folder); }

void Paths::SetCacheFolder(const fs::path& folder) { SetOverride(State().cacheOverride, State().cache, folder); }

// The reference stays valid for the whole process, but the text behind it changes when this runs
// again after a setter or Reset. Copy it to keep a value.
const std::string& Paths::ApplicationIdentifier() {
    PathsState& state = State();
    if (!state.identifierResolved) {
        if (state.identifierOverride) {
            state.identifier = *state.identifierOverride;
        } else if (auto env = Environment("TESSELKA_APP_ID")) {
            state.identifier = *env;
        } else {
            state.identifier = kDefaultApplicationIdentifier;
        }
        state.identifierResolved = true;
    }
    return state.identifier;
}

// Unlike an empty folder, an empty identifier is stored as an override. References handed out
// earlier show the old text until ApplicationIdentifier is next called.
void Paths::SetApplicationIdentifier(std::string identifier) {
    State().identifierOverride = std::move(identifier);
    State().identifierResolved = false;
}

void Paths::Reset() {
    PathsState& state = State();
    state.dataOverride.reset();
    state.cacheOverride.reset();
    state.builtinOverride.reset();
    state.identifierOverride.reset();
    state.data.reset();
    state.cache.reset();
    state.builtin.reset();
    // The string itself is left alone, so references already handed out still read the old
    // identifier until the next lookup.
    state.identifierResolved = false;
}

}  // namespace engine::storage
