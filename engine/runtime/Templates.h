#pragma once
// Templates (what an editor would save as a reusable object tree): builder
// functions registered by a name or a resource path. Each instantiation
// builds a fresh copy.

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

// Builds the template's object tree under parent (may be none) and returns its root.
using TemplateBuilder = std::function<GameObject*(GameObject* parent)>;

class Templates {
public:
    static void Register(std::string nameOrPath, TemplateBuilder builder);
    static bool Exists(std::string_view nameOrPath);
    // Nothing (logged) when no template has that name.
    static GameObject* Instantiate(std::string_view nameOrPath, GameObject* parent = nullptr);
    static void Clear();
};

}  // namespace engine
