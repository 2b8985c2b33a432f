/*
 * Keeps one process-wide table of builder functions and runs them on request. Registering a name
 * again replaces its builder. Instantiate turns an unknown name or a builder's standard exception
 * into a log entry and a null result, so callers must check for null.
 */
#include "engine/runtime/Templates.h"

#include <exception>

#include "engine/log/Log.h"

namespace engine {
namespace {
// Built on first use, so registration during static initialisation works whatever order the source
// files are initialised in.
std::map<std::string, TemplateBuilder, std::less<>>& Registry() {
    static std::map<std::string, TemplateBuilder, std::less<>> registry;
    return registry;
}
}  // namespace

void Templates::Register(std::string nameOrPath, TemplateBuilder builder) {
    Registry()[std::move(nameOrPath)] = std::move(builder);
}

bool Templates::Exists(std::string_view nameOrPath) { return Registry().find(nameOrPath) != Registry().end(); }

GameObject* Templates::Instantiate(std::string_view nameOrPath, GameObject* parent) {
    auto it = Registry().find(nameOrPath);
    if (it == Registry().end()) {
        Log::Error("Templates: no template named '" + std::string(nameOrPath) + "'");
        return nullptr;
    }
    try {
        return it->second(parent);
    } catch (const std::exception& e) {
        Log::Exception("Templates: building '" + std::string(nameOrPath) + "' failed: " + e.what());
        return nullptr;
    }
}

void Templates::Clear() { Registry().clear(); }

}  // namespace engine
