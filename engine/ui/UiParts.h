#pragma once
// The toolkit's components on one object, found once and remembered: the
// layout and drawing passes ask for them for every object on every pass,
// and looking them up by type each time costs more than the passes
// themselves. An object's entry is redone when its list of components
// changed or when any toolkit component was made or destroyed anywhere.
// Entries list components whether enabled or not; users check.

#include <cstdint>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"

namespace engine::ui {

class Canvas;
class CanvasGroup;
class Graphic;
class ILayoutController;
class ILayoutElement;
class ILayoutIgnorer;
class Mask;
class RectMask;
class RectTransform;

struct UiParts {
    RectTransform* rect = nullptr;
    Graphic* graphic = nullptr;  // the first one
    Canvas* canvas = nullptr;
    Mask* mask = nullptr;
    RectMask* rectMask = nullptr;
    std::vector<CanvasGroup*> groups;
    struct Element {
        Component* component;
        ILayoutElement* element;
    };
    struct Controller {
        Component* component;
        ILayoutController* controller;
        bool self;   // sizes its own rectangle
        bool group;  // lays out its children
    };
    struct Ignorer {
        Component* component;
        ILayoutIgnorer* ignorer;
    };
    std::vector<Element> elements;
    std::vector<Controller> controllers;
    std::vector<Ignorer> ignorers;

    bool HasEnabledLayoutGroup() const;
    bool HasEnabledController() const;
    bool IgnoresLayout() const;
};

const UiParts& PartsOf(const GameObject& object);

// IsActiveAndEnabled, inline for the passes that ask it of every component.
inline bool Live(const Component* c) { return c->IsAlive() && c->Enabled() && c->gameObject().ActiveInHierarchy(); }
// Called when toolkit components (or layout roles) are made or destroyed.
void UiPartsChanged();
// Drops remembered entries when there are many; only where no entry is in use.
void CompactUiParts();

}  // namespace engine::ui
