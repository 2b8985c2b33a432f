/*
 * Places children from top to bottom by writing their anchored positions. Start and Update record
 * the group's height and call Process, which collects the children, sums their heights and divides
 * what is left. Process relies on that recorded height and doesn't measure it itself.
 */
#include "src/ui/CustomVerticalLayoutGroup.h"

#include <algorithm>
#include <functional>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/CustomVerticalLayoutGroupElement.h"

namespace tesselka {

namespace {

// Elements on active objects at or below `root`, depth first.
void CollectElements(engine::Transform& root, std::vector<CustomVerticalLayoutGroupElement*>& out) {
    // An inactive object hides its whole subtree from the search.
    if (!root.gameObject().ActiveInHierarchy()) return;
    for (CustomVerticalLayoutGroupElement* element : root.gameObject().GetComponents<CustomVerticalLayoutGroupElement>()) {
        out.push_back(element);
    }
    for (int i = 0; i < root.ChildCount(); ++i) CollectElements(*root.GetChild(i), out);
}

}  // namespace

float CustomVerticalLayoutGroup::OwnHeight() { return engine::ui::RectTransform::Of(gameObject())->GetRect().height; }

void CustomVerticalLayoutGroup::Start() {
    m_childs.clear();
    m_rectHeight = OwnHeight();
    Process();
}

void CustomVerticalLayoutGroup::Update() {
    const float height = OwnHeight();
    // Only a change in the group's own height is noticed here; after children are added, removed
    // or resized, Process has to be called.
    if (height == m_rectHeight) return;
    m_rectHeight = height;
    Process();
}

void CustomVerticalLayoutGroup::Process() {
    m_childs.clear();
    std::vector<CustomVerticalLayoutGroupElement*> elements;
    CollectElements(transform(), elements);
    if (!elements.empty()) {
        // The stable sort keeps elements with equal indexes in the depth-first order in which they
        // were found.
        std::stable_sort(elements.begin(), elements.end(), [](auto* a, auto* b) { return a->SiblingIndex() < b->SiblingIndex(); });
        for (CustomVerticalLayoutGroupElement* element : elements) {
            if (element->gameObject().ActiveSelf()) m_childs.push_back(engine::ui::RectTransform::Of(element->gameObject()));
        }
    } else {
        for (int i = 0; i < transform().ChildCount(); ++i) {
            engine::GameObject& child = transform().GetChild(i)->gameObject();
            if (child.ActiveSelf()) m_childs.push_back(engine::ui::RectTransform::Of(child));
        }
    }
    // Also keeps the division below from having a zero count.
    if (m_childs.empty()) return;
    float total = 0.0f;
    for (engine::ui::RectTransform* child : m_childs) total += child->GetRect().height;
    // The gap turns negative when the children are taller than the group, and they then overlap
    // evenly.
    const float gap = (m_rectHeight - total) / static_cast<float>(m_childs.size());
    float above = 0.0f;
    for (std::size_t i = 0; i < m_childs.size(); ++i) {
        const float height = m_childs[i]->GetRect().height;
        // With a height of 600 and three children of 100, the gap is 100 and the centres land at
        // -100, -300 and -500: 50 free at each end and 100 between neighbours.
        m_childs[i]->SetAnchoredPosition({0.0f, -gap * (static_cast<float>(i) + 0.5f) - above - height / 2.0f});
        above += height;
    }
}

}  // namespace tesselka
