#pragma once
// The HueGarden scene with its catalog layer: the screen canvases "Canvas"
// (the stacked panels) and "GamePanelCanvas" (the loading overlay, the
// dialog layer and the privacy page), the cell templates, and the root
// object with the pools, the catalog reader and the panel stack in its
// manager order.

#include "engine/runtime/Runtime.h"
#include "src/huegarden/data/GlobalControl.h"

namespace huegarden {

class CatalogScene {
public:
    static constexpr int kPanelsSortingOrder = 0;
    static constexpr int kOverlaySortingOrder = 50;

    // The catalog layer's managers, for the root object's maker fields.
    static GlobalControl::CatalogManagers Managers();
    // Registers the cell, page and tab templates and the button looks.
    static void RegisterTemplates();
    // Builds the scene's objects (the current runtime): the two canvases,
    // the overlays, then the root object.
    static GlobalControl* Build();
    // Registers "HueGarden" with this builder and the catalog screen's
    // panel template, replacing a registration of the services alone.
    static void Register(engine::Runtime& runtime);
};

}  // namespace huegarden
