#pragma once
// Layer names and layer masks. An object sits on one of 32 layers
// (GameObject::Layer); cameras draw and ray casts test the layers their
// mask holds. Layers 0 to 7 are the engine's; the games name 8 to 31.

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    static constexpr int kDefault = 0;
    static constexpr int kTransparentFX = 1;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kWater = 4;
    static constexpr int kUI = 5;
    static constexpr int kFirstUserLayer = 8;
    static constexpr int kLayerCount = 32;
    static constexpr int kEverything = -1;
    static constexpr int kNothing = 0;

    // The layer of a name; -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    // The name of a layer; empty when it has none or is out of range.
    static std::string LayerToName(int layer);
    // Names a user layer (8..31). False (logged) for an engine layer, an
    // index out of range, an empty name or a name another layer has.
    static bool SetLayerName(int layer, std::string name);
    // The layer of the name, naming the first free user layer when no layer
    // has it yet. -1 (logged) when every user layer is taken.
    static int AddLayer(std::string_view name);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    static constexpr int Bit(int layer) { return (layer >= 0 && layer < kLayerCount) ? int(1u << layer) : 0; }
    static constexpr bool Contains(int mask, int layer) { return (mask & Bit(layer)) != 0; }
    // Forgets the names of the user layers (tests).
    static void ResetUserLayers();
};

}  // namespace engine
