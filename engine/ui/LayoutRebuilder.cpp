/*
 * Runs layout with two recursive walks: Calculate gathers sizes from the leaves up, Control
 * applies them from the root down. Rebuild finishes x before it measures y, so a height may depend
 * on the width just set. Marking only queues a root with the current UiSystem, while the forced
 * call walks the tree at once.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParts.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {

// Works on copies of the element and child lists, so an action that changes the originals can't
// upset the loops. Children go first because a group's totals may depend on theirs.
template <class Action>
void Calculate(RectTransform& rect, Action action) {
    std::vector<ILayoutElement*> elements;
    const UiParts& parts = PartsOf(rect.gameObject());
    for (const UiParts::Element& e : parts.elements) {
        if (Live(e.component)) elements.push_back(e.element);
    }
    // The walk ends here, so elements deeper down are not measured through an object that takes no
    // part in layout.
    if (elements.empty() && !parts.HasEnabledLayoutGroup()) return;
    const std::vector<Transform*> children = rect.transform().Children();
    for (Transform* child : children) {
        if (!child->gameObject().ActiveInHierarchy()) continue;
        if (RectTransform* childRect = PartsOf(child->gameObject()).rect; childRect && childRect->IsAlive())
            Calculate(*childRect, action);
    }
    for (ILayoutElement* e : elements) action(*e);
}

// Self controllers act before groups, so a group divides a rectangle whose own size is already
// set. Children follow last, and a branch ends at the first object without a live controller.
template <class Action>
void Control(RectTransform& rect, Action action) {
    std::vector<UiParts::Controller> controllers;
    for (const UiParts::Controller& c : PartsOf(rect.gameObject()).controllers) {
        if (Live(c.component)) controllers.push_back(c);
    }
    if (controllers.empty()) return;
    for (const UiParts::Controller& c : controllers) {
        if (c.self) action(*c.controller);
    }
    for (const UiParts::Controller& c : controllers) {
        if (!c.self) action(*c.controller);
    }
    const std::vector<Transform*> children = rect.transform().Children();
    for (Transform* child : children) {
        if (!child->gameObject().ActiveInHierarchy()) continue;
        if (RectTransform* childRect = PartsOf(child->gameObject()).rect; childRect && childRect->IsAlive())
            Control(*childRect, action);
    }
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect || !rect->IsAlive()) return;
    UiSystem* system = UiSystem::Current();
    // Requests made while layout is being rebuilt are dropped, so the passes' own changes to
    // rectangles don't queue another round.
    if (!system || system->IsRebuildingLayout()) return;
    RectTransform* root = rect;
    // The climb stops at the first parent without an enabled group, even if one higher up has one.
    // If A and B hold groups, marking C in A > B > C queues A; without B's group the root stays C.
    for (RectTransform* parent = rect->ParentRect(); parent && PartsOf(parent->gameObject()).HasEnabledLayoutGroup();
         parent = parent->ParentRect())
        root = parent;
    // With no group above and no enabled controller on the rectangle itself, there is nothing to
    // rebuild.
    if (root == rect && !PartsOf(rect->gameObject()).HasEnabledController()) return;
    system->MarkLayoutRoot(root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect || !rect->IsAlive()) return;
    Rebuild(*rect);
}

void LayoutRebuilder::Rebuild(RectTransform& root) {
    Calculate(root, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    Control(root, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    Calculate(root, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    Control(root, [](ILayoutController& c) { c.SetLayoutVertical(); });
}

}  // namespace engine::ui
