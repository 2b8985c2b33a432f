/*
 * Answers which toolkit components an object carries from a cache keyed by the object's address.
 * PartsOf tries a small slot table, then the map, and refills an entry only when its epoch or
 * component list no longer matches. UiPartsChanged makes all entries stale at once by raising the
 * shared epoch; each is redone when next asked for. A reference from PartsOf must not be held
 * across CompactUiParts, which can empty map and slots together.
 */
#include "engine/ui/UiParts.h"

#include <unordered_map>

#include "engine/runtime/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

struct Entry {
    std::uint64_t epoch = 0;
    std::vector<const Component*> components;
    UiParts parts;
};

// Starts above an Entry's 0, so a fresh entry counts as stale even for an object with no
// components, whose empty lists would match.
std::uint64_t g_epoch = 1;

// A few recent look-ups, in front of the map: the passes ask for the same
// objects several times in a row.
struct Slot {
    const GameObject* object = nullptr;
    // Stays valid while the map grows, since unordered_map does not move its elements on a rehash.
    Entry* entry = nullptr;
};
Slot g_slots[256];

// Drops the low four address bits, then keeps eight: 0x12340 becomes 0x1234, whose low byte 0x34
// is slot 52. Objects that share a slot merely evict each other.
std::size_t SlotOf(const GameObject* object) { return (reinterpret_cast<std::uintptr_t>(object) >> 4) & 255u; }

std::unordered_map<const GameObject*, Entry>& Entries() {
    static std::unordered_map<const GameObject*, Entry> entries;
    return entries;
}

bool SameComponents(const Entry& entry, const GameObject& object) {
    const auto& list = object.Components();
    if (list.size() != entry.components.size()) return false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() != entry.components[i]) return false;
    }
    return true;
}

void Fill(Entry& entry, const GameObject& object) {
    entry.components.clear();
    UiParts& parts = entry.parts;
    parts = UiParts{};
    for (const auto& owned : object.Components()) {
        Component* c = owned.get();
        entry.components.push_back(c);
        if (auto* ui = dynamic_cast<UiBehaviour*>(c)) {
            const std::uint32_t roles = ui->Roles();
            // Roles() must match the real type, as the static casts are unchecked. The first
            // component of a role wins, except that canvas groups are all kept.
            if ((roles & kRoleRect) && !parts.rect) parts.rect = static_cast<RectTransform*>(ui);
            if ((roles & kRoleGraphic) && !parts.graphic) parts.graphic = static_cast<Graphic*>(ui);
            if ((roles & kRoleCanvas) && !parts.canvas) parts.canvas = static_cast<Canvas*>(ui);
            if ((roles & kRoleMask) && !parts.mask) parts.mask = static_cast<Mask*>(ui);
            if ((roles & kRoleRectMask) && !parts.rectMask) parts.rectMask = static_cast<RectMask*>(ui);
            if (roles & kRoleCanvasGroup) parts.groups.push_back(static_cast<CanvasGroup*>(ui));
        }
        // The component pointer goes with the interface because Live needs the Component to ask
        // whether it is enabled.
        if (auto* element = dynamic_cast<ILayoutElement*>(c)) parts.elements.push_back({c, element});
        if (auto* controller = dynamic_cast<ILayoutController*>(c)) {
            parts.controllers.push_back({c, controller, dynamic_cast<ILayoutSelfController*>(c) != nullptr,
                                         dynamic_cast<ILayoutGroup*>(c) != nullptr});
        }
        if (auto* ignorer = dynamic_cast<ILayoutIgnorer*>(c)) parts.ignorers.push_back({c, ignorer});
    }
}

}  // namespace

void UiPartsChanged() { ++g_epoch; }

void CompactUiParts() {
    // Entries of objects long gone would pile up; start over now and then.
    if (Entries().size() > 20000) {
        Entries().clear();
        // The slots point into the map just emptied and would dangle.
        for (Slot& slot : g_slots) slot = Slot{};
    }
}

const UiParts& PartsOf(const GameObject& object) {
    Slot& slot = g_slots[SlotOf(&object)];
    if (slot.object == &object && slot.entry->epoch == g_epoch && SameComponents(*slot.entry, object))
        return slot.entry->parts;
    Entry& entry = Entries()[&object];
    slot.object = &object;
    slot.entry = &entry;
    if (entry.epoch != g_epoch || !SameComponents(entry, object)) {
        Fill(entry, object);
        entry.epoch = g_epoch;
    }
    return entry.parts;
}

bool UiParts::HasEnabledLayoutGroup() const {
    for (const Controller& c : controllers) {
        if (c.group && Live(c.component)) return true;
    }
    return false;
}

bool UiParts::HasEnabledController() const {
    for (const Controller& c : controllers) {
        if (Live(c.component)) return true;
    }
    return false;
}

bool UiParts::IgnoresLayout() const {
    for (const Ignorer& i : ignorers) {
        if (Live(i.component) && i.ignorer->IgnoreLayout()) return true;
    }
    return false;
}

}  // namespace engine::ui
