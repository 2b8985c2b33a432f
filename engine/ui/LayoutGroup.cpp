/*
 * Collects the children a group lays out and converts offsets from the top-left corner into their
 * rectangles. While enabled, the group is registered with the UiSystem and counted as a layout
 * listener on its rectangle, and OnDisable undoes both. Changes go through SetDirty to
 * LayoutRebuilder, which later calls back into the group.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiParts.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void LayoutGroup::SetPadding(RectOffset padding) {
    if (padding.left == m_padding.left && padding.right == m_padding.right && padding.top == m_padding.top &&
        padding.bottom == m_padding.bottom)
        return;
    m_padding = padding;
    SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) { SetProperty(m_childAlignment, alignment); }

// Looks the rectangle up again when the cached one is missing or no longer alive. The result can
// still be null, so callers check it.
RectTransform* LayoutGroup::GetRectTransform() const {
    if (!m_rect || !m_rect->IsAlive()) const_cast<LayoutGroup*>(this)->m_rect = gameObject().GetComponent<RectTransform>();
    return m_rect;
}

void LayoutGroup::Awake() { m_rect = RectTransform::Of(gameObject()); }

void LayoutGroup::OnEnable() {
    m_system = &UiSystem::Acquire();
    m_system->AddLayoutGroup(this);
    if (RectTransform* rect = GetRectTransform()) rect->AddLayoutListener();
    // Records the present children as the baseline, so the next ChildrenChanged reports only what
    // happens after enabling.
    m_signature = ChildSignature();
    SetDirty();
}

void LayoutGroup::OnDisable() {
    if (RectTransform* rect = GetRectTransform()) {
        rect->RemoveLayoutListener();
        // Queued directly because SetDirty does so only for an active, enabled group.
        LayoutRebuilder::MarkLayoutForRebuild(rect);
    }
    // A non-null pointer means one Acquire is outstanding. Clearing it keeps a repeated call from
    // releasing twice.
    if (m_system) {
        m_system->RemoveLayoutGroup(this);
        m_system->Release();
        m_system = nullptr;
    }
}

void LayoutGroup::OnDestroy() {}

void LayoutGroup::SetDirty() {
    MarkUiChanged();
    if (IsActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

// Each value is mixed into the running hash before the next, so the result depends on order as
// well as on addresses and active flags. Swapping two siblings therefore counts as a change.
std::uint64_t LayoutGroup::ChildSignature() const {
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&](std::uint64_t v) {
        hash ^= v;
        hash *= 1099511628211ull;
    };
    for (const Transform* child : transform().Children()) {
        mix(reinterpret_cast<std::uintptr_t>(child));
        mix(child->gameObject().ActiveSelf() ? 1 : 2);
    }
    mix(static_cast<std::uint64_t>(transform().ChildCount()));
    return hash;
}

// Stores the new signature at once, so one change is reported to one caller only.
bool LayoutGroup::ChildrenChanged() {
    const std::uint64_t signature = ChildSignature();
    if (signature == m_signature) return false;
    m_signature = signature;
    return true;
}

// The rebuild runs this pass first, so the later passes over the same root work on the list
// gathered here. The pointers are borrowed from the children.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    m_rectChildren.clear();
    for (Transform* child : transform().Children()) {
        GameObject& object = child->gameObject();
        if (!object.IsAlive() || !object.ActiveInHierarchy()) continue;
        const UiParts& parts = PartsOf(object);
        RectTransform* rect = parts.rect;
        if (!rect || !rect->IsAlive() || parts.IgnoresLayout()) continue;
        m_rectChildren.push_back(rect);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    m_totalMin[axis] = min;
    m_totalPreferred[axis] = preferred;
    m_totalFlexible[axis] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalFraction(m_childAlignment) : VerticalFractionFromTop(m_childAlignment);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required =
        requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? m_padding.Horizontal() : m_padding.Vertical());
    const RectTransform* rect = GetRectTransform();
    const float available = rect ? rect->GetRect().Size()[axis] : 0.0f;
    // With a width of 200, padding of 10 on both sides and 100 required, the surplus is 80. An
    // alignment fraction of 0.5 then starts the children at 10 + 40 = 50. A negative surplus moves
    // the start back, so centred content overflows evenly on both sides.
    const float surplus = available - required;
    return static_cast<float>(axis == 0 ? m_padding.left : m_padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) const {
    SetChildAlongAxis(child, axis, position, child.SizeDelta()[axis]);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size, float scale) const {
    glm::vec2 sizeDelta = child.SizeDelta();
    sizeDelta[axis] = size;
    glm::vec2 anchored = child.AnchoredPosition();
    const glm::vec2 pivot = child.Pivot();
    // Positions count right and down from the corner, while anchored y grows upwards, hence the
    // minus signs and the inverted pivot. Position 10, size 40, pivot 0.5 and scale 1 give x = 30
    // or y = -30.
    anchored[axis] = axis == 0 ? position + size * pivot[axis] * scale : -position - size * (1.0f - pivot[axis]) * scale;
    // Children are placed from the parent's top-left corner.
    child.SetLayoutValues({0.0f, 1.0f}, {0.0f, 1.0f}, sizeDelta, anchored);
}

}  // namespace engine::ui
