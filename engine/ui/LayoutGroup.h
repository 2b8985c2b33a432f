#pragma once
// The base of the layout groups: padding, child alignment, the children it
// lays out (active ones with a rectangle, in sibling order, skipping those
// that ignore layout), the totals it reports to its own parent, and the
// helpers that place a child. It notices children added, removed,
// activated or reordered, and relays out.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class UiSystem;

class LayoutGroup : public UiBehaviour, public ILayoutElement, public ILayoutGroup {
public:
    LayoutGroup() : UiBehaviour(kRoleLayoutGroup) {}

    const RectOffset& Padding() const { return m_padding; }
    void SetPadding(RectOffset padding);
    TextAnchor ChildAlignment() const { return m_childAlignment; }
    void SetChildAlignment(TextAnchor alignment);

    void CalculateLayoutInputHorizontal() override;
    float MinWidth() const override { return m_totalMin.x; }
    float PreferredWidth() const override { return m_totalPreferred.x; }
    float FlexibleWidth() const override { return m_totalFlexible.x; }
    float MinHeight() const override { return m_totalMin.y; }
    float PreferredHeight() const override { return m_totalPreferred.y; }
    float FlexibleHeight() const override { return m_totalFlexible.y; }

    // Queues this group's layout.
    void SetDirty();
    // Whether the set of children changed since the last call.
    bool ChildrenChanged();
    const std::vector<RectTransform*>& RectChildren() const { return m_rectChildren; }
    RectTransform* GetRectTransform() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float TotalMinSize(int axis) const { return m_totalMin[axis]; }
    float TotalPreferredSize(int axis) const { return m_totalPreferred[axis]; }
    float TotalFlexibleSize(int axis) const { return m_totalFlexible[axis]; }
    // Where children that need `requiredSpaceWithoutPadding` start along an
    // axis, given the alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    // Places a child from the top-left corner, with or without setting its size.
    void SetChildAlongAxis(RectTransform& child, int axis, float position) const;
    void SetChildAlongAxis(RectTransform& child, int axis, float position, float size, float scale = 1.0f) const;
    template <class T>
    void SetProperty(T& field, T value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }

private:
    std::uint64_t ChildSignature() const;

    RectOffset m_padding;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;
    std::vector<RectTransform*> m_rectChildren;
    glm::vec2 m_totalMin{0.0f};
    glm::vec2 m_totalPreferred{0.0f};
    glm::vec2 m_totalFlexible{0.0f};
    std::uint64_t m_signature = 0;
    UiSystem* m_system = nullptr;
    RectTransform* m_rect = nullptr;
};

}  // namespace engine::ui
