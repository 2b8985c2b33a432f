#pragma once
// On the root of a pooled catalog template: "ItemRecycling" (a message by
// name, sent by a cell's owner just before it gives the cell back) resets
// the object to its empty look, by the kind of template, and removes every
// click listener of its root button, so a reused cell carries no image,
// mark or click of its last owner.

#include "engine/runtime/Component.h"
#include "src/huegarden/catalog/CatalogTypes.h"

namespace huegarden {

class PrefabsObject : public engine::Component {
public:
    static constexpr const char* kItemRecycling = "ItemRecycling";

    void Awake() override;
    void ItemRecycling();

    PrefabsObjectType prefabsObjectType = PrefabsObjectType::item_Texture;
};

}  // namespace huegarden
