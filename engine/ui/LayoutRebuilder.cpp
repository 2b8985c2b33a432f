#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {

bool HasEnabledGroup(const RectTransform& rect) {
    for (const auto& c : rect.gameObject().Components()) {
        if (c->IsActiveAndEnabled() && dynamic_cast<const ILayoutGroup*>(c.get())) return true;
    }
    return false;
}

bool HasEnabledController(const RectTransform& rect) {
    for (const auto& c : rect.gameObject().Components()) {
        if (c->IsActiveAndEnabled() && dynamic_cast<const ILayoutController*>(c.get())) return true;
    }
    return false;
}

template <class Action>
void Calculate(RectTransform& rect, Action action) {
    std::vector<ILayoutElement*> elements;
    bool group = false;
    for (const auto& c : rect.gameObject().Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* e = dynamic_cast<ILayoutElement*>(c.get())) elements.push_back(e);
        group = group || dynamic_cast<ILayoutGroup*>(c.get()) != nullptr;
    }
    if (elements.empty() && !group) return;
    const std::vector<Transform*> children = rect.transform().Children();
    for (Transform* child : children) {
        if (!child->gameObject().ActiveInHierarchy()) continue;
        if (auto* childRect = child->gameObject().GetComponent<RectTransform>()) Calculate(*childRect, action);
    }
    for (ILayoutElement* e : elements) action(*e);
}

template <class Action>
void Control(RectTransform& rect, Action action) {
    std::vector<ILayoutController*> controllers;
    for (const auto& c : rect.gameObject().Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* controller = dynamic_cast<ILayoutController*>(c.get())) controllers.push_back(controller);
    }
    if (controllers.empty()) return;
    for (ILayoutController* c : controllers) {
        if (dynamic_cast<ILayoutSelfController*>(c)) action(*c);
    }
    for (ILayoutController* c : controllers) {
        if (!dynamic_cast<ILayoutSelfController*>(c)) action(*c);
    }
    const std::vector<Transform*> children = rect.transform().Children();
    for (Transform* child : children) {
        if (!child->gameObject().ActiveInHierarchy()) continue;
        if (auto* childRect = child->gameObject().GetComponent<RectTransform>()) Control(*childRect, action);
    }
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect || !rect->IsAlive()) return;
    UiSystem* system = UiSystem::Current();
    if (!system || system->IsRebuildingLayout()) return;
    RectTransform* root = rect;
    for (RectTransform* parent = rect->ParentRect(); parent && HasEnabledGroup(*parent); parent = parent->ParentRect())
        root = parent;
    if (root == rect && !HasEnabledController(*rect)) return;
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
