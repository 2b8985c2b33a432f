/*
 * Wipes a pooled catalog cell back to a blank state for its next owner. Awake registers the reset
 * under a message name, and a sender such as PuzzleItem::ReleaseCard triggers it by that name
 * without knowing the component. The reset is chosen by the template kind, addresses children by
 * path below the root and skips those that are absent; the root button's click listeners go last,
 * whatever the kind.
 */
#include "src/huegarden/catalog/PrefabsObject.h"

#include <initializer_list>

#include "engine/runtime/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace huegarden {
namespace {

engine::GameObject* Child(engine::Component& root, const char* path) {
    engine::Transform* found = root.transform().Find(path);
    return found ? &found->gameObject() : nullptr;
}

void SetActive(engine::Component& root, const char* path, bool active) {
    if (engine::GameObject* child = Child(root, path)) child->SetActive(active);
}

// Clears a raw image's texture; deactivates its object when asked.
void ClearImage(engine::Component& root, const char* path, bool deactivate) {
    engine::GameObject* child = Child(root, path);
    if (!child) return;
    // The texture reference is dropped even when the object is to stay active, so the cell no
    // longer holds the picture.
    if (auto* image = child->GetComponent<engine::ui::RawImage>()) image->SetTexture(nullptr);
    if (deactivate) child->SetActive(false);
}

}  // namespace

void PrefabsObject::Awake() {
    RegisterMethod(kItemRecycling, [this] { ItemRecycling(); });
}

void PrefabsObject::ItemRecycling() {
    switch (prefabsObjectType) {
        case PrefabsObjectType::item_Banner:
            SetActive(*this, "node_loading", true);
            SetActive(*this, "img_banner", false);
            break;
        case PrefabsObjectType::item_Puzzle:
            // Passes the reset on to whatever listens for it at mask and below; starting there
            // rather than at this object keeps this handler from being called again.
            if (engine::GameObject* mask = Child(*this, "mask")) mask->BroadcastMessage(kItemRecycling);
            ClearImage(*this, "mask/rawImg_completionDiagram", true);
            SetActive(*this, "mask/node_receive", false);
            SetActive(*this, "mask/node_loading", true);
            break;
        case PrefabsObjectType::item_Texture:
            ClearImage(*this, "mask/rawImg_historicalColoring", false);
            ClearImage(*this, "mask/rawImg_lineDraft", false);
            // The lock under the date and the puzzle cover exist on some
            // templates only; a missing child is skipped.
            for (const char* path : {"node_coloringProgress", "node_completed", "node_newIcon", "node_hot", "node_lock",
                                     "node_price", "node_eventDate", "node_eventDate/node_receive",
                                     "node_eventDate/node_today", "node_eventDate/node_date",
                                     "node_eventDate/node_date/node_lock", "node_puzzle"})
                SetActive(*this, path, false);
            SetActive(*this, "node_loading", true);
            break;
        case PrefabsObjectType::item_Theme:
            if (engine::GameObject* title = Child(*this, "img_themeDescriptionBg/text_themeName"))
                if (auto* text = title->GetComponent<engine::ui::Text>()) text->SetText("");
            ClearImage(*this, "img_themeBanner", true);
            break;
        case PrefabsObjectType::btn_Color: break;
    }
    // Runs after the switch, so for btn_Color too. PuzzleItem adds listeners while it binds a
    // card; without the removal a reused card would also run the taps of its earlier owners.
    if (auto* button = gameObject().GetComponent<engine::ui::Button>()) button->OnClick().RemoveAllListeners();
}

}  // namespace huegarden
