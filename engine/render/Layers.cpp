/*
 * Keeps one process-wide table of 32 names, indexed by layer, in which an empty string marks a
 * free layer. Lookups scan it, and naming goes through the same lookup first so that no two layers
 * share a name. Masks are built from the indices those lookups return.
 */
#include "engine/render/Layers.h"

#include <array>

#include "engine/log/Log.h"

namespace engine {
namespace {

std::array<std::string, LayerMask::kLayerCount>& Names() {
    // Built on first use, so it is ready even for calls made during static initialisation. Layers
    // 3, 6 and 7 stay unnamed.
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> n;
        n[LayerMask::kDefault] = "Default";
        n[LayerMask::kTransparentFX] = "TransparentFX";
        n[LayerMask::kIgnoreRaycast] = "Ignore Raycast";
        n[LayerMask::kWater] = "Water";
        n[LayerMask::kUI] = "UI";
        return n;
    }();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Without this test an empty name would match the first unnamed layer.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i) {
        if (names[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[static_cast<std::size_t>(layer)];
}

bool LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < kFirstUserLayer || layer >= kLayerCount) {
        Log::Error("LayerMask: layer " + std::to_string(layer) + " cannot be named (user layers are 8 to 31)");
        return false;
    }
    if (name.empty()) {
        Log::Error("LayerMask: a layer name cannot be empty");
        return false;
    }
    const int existing = NameToLayer(name);
    // Giving a layer the name it already has is allowed and changes nothing.
    if (existing >= 0 && existing != layer) {
        Log::Error("LayerMask: the name '" + name + "' already belongs to layer " + std::to_string(existing));
        return false;
    }
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
    return true;
}

int LayerMask::AddLayer(std::string_view name) {
    if (name.empty()) {
        Log::Error("LayerMask: a layer name cannot be empty");
        return -1;
    }
    const int existing = NameToLayer(name);
    // Repeated calls return the same index, and an engine name works too: "UI" gives 5.
    if (existing >= 0) return existing;
    auto& names = Names();
    for (int i = kFirstUserLayer; i < kLayerCount; ++i) {
        if (names[static_cast<std::size_t>(i)].empty()) {
            names[static_cast<std::size_t>(i)] = std::string(name);
            return i;
        }
    }
    Log::Error("LayerMask: no free layer for '" + std::string(name) + "'");
    return -1;
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    // An unknown name gives -1, for which Bit returns 0. "Default" and "UI" together give 1 | 32 =
    // 33.
    for (std::string_view name : names) mask |= Bit(NameToLayer(name));
    return mask;
}

void LayerMask::ResetUserLayers() {
    auto& names = Names();
    // The freed indices are handed out again by AddLayer, so masks built earlier may then mean
    // other layers.
    for (int i = kFirstUserLayer; i < kLayerCount; ++i) names[static_cast<std::size_t>(i)].clear();
}

}  // namespace engine
