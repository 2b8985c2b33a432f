#pragma once
// Stored assets (what an editor would save as a data file beside the
// templates: a button's two looks, a table of values) registered under a
// resource path, "Folder/Sub/name". Each path holds one value of one type;
// a load by type answers only assets of that type.

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Assets {
public:
    // Registers (or replaces) the asset at a path.
    template <class T>
    static void Register(std::string path, T value) {
        Put(std::move(path), std::make_shared<const T>(std::move(value)));
    }
    static bool Exists(std::string_view path);

    // The asset at the path; nothing (logged) when the path holds none of type T.
    template <class T>
    static std::shared_ptr<const T> Load(std::string_view path) {
        std::shared_ptr<const T> found;
        if (const std::any* value = Find(path)) {
            if (auto* typed = std::any_cast<std::shared_ptr<const T>>(value)) found = *typed;
        }
        if (!found) Missing(path);
        return found;
    }

    // Every asset of type T whose path lies under the folder, at any depth,
    // in path order ("A/x" lies under "A" and "A/", not under "AB").
    template <class T>
    static std::vector<std::shared_ptr<const T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<const T>> found;
        for (const std::any* value : Under(folder)) {
            if (auto* typed = std::any_cast<std::shared_ptr<const T>>(value)) found.push_back(*typed);
        }
        return found;
    }
    // The paths under the folder, whatever their type, in path order.
    static std::vector<std::string> List(std::string_view folder);

    static void Clear();

private:
    static void Put(std::string path, std::any value);
    static const std::any* Find(std::string_view path);
    static std::vector<const std::any*> Under(std::string_view folder);
    static void Missing(std::string_view path);
};

}  // namespace engine
