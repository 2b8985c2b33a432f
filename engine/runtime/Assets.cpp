/*
 * Stores assets in one process-wide ordered map from path to std::any, and does the untyped
 * lookups behind the header's templates. Register wraps each value in a shared_ptr to const T, and
 * Load and LoadAll cast back to exactly that type. The map has no lock, so changing it must not
 * overlap with other calls.
 */
#include "engine/runtime/Assets.h"

#include <functional>
#include <map>

#include "engine/log/Log.h"

namespace engine {
namespace {

// std::less<> lets find and lower_bound take a string_view without building a string.
std::map<std::string, std::any, std::less<>>& Registry() {
    static std::map<std::string, std::any, std::less<>> registry;
    return registry;
}

// "A", "A/" and "" name the folders "A/" and the root.
std::string FolderPrefix(std::string_view folder) {
    std::string prefix(folder);
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    return prefix;
}

}  // namespace

void Assets::Put(std::string path, std::any value) { Registry()[std::move(path)] = std::move(value); }

bool Assets::Exists(std::string_view path) { return Registry().find(path) != Registry().end(); }

const std::any* Assets::Find(std::string_view path) {
    auto it = Registry().find(path);
    return it == Registry().end() ? nullptr : &it->second;
}

std::vector<const std::any*> Assets::Under(std::string_view folder) {
    const std::string prefix = FolderPrefix(folder);
    std::vector<const std::any*> found;
    // The map is ordered: the folder's paths form one run from its prefix on.
    for (auto it = Registry().lower_bound(prefix); it != Registry().end(); ++it) {
        // Folder "A" walks from "A/" and stops at "AB", which sorts after it. An empty prefix
        // matches every path.
        if (it->first.compare(0, prefix.size(), prefix) != 0) break;
        found.push_back(&it->second);
    }
    return found;
}

std::vector<std::string> Assets::List(std::string_view folder) {
    const std::string prefix = FolderPrefix(folder);
    std::vector<std::string> paths;
    for (auto it = Registry().lower_bound(prefix); it != Registry().end(); ++it) {
        if (it->first.compare(0, prefix.size(), prefix) != 0) break;
        paths.push_back(it->first);
    }
    return paths;
}

void Assets::Missing(std::string_view path) {
    Log::Error("Assets: no asset of the asked type at '" + std::string(path) + "'");
}

// Assets already loaded live on through their callers' shared_ptr.
void Assets::Clear() { Registry().clear(); }

}  // namespace engine
