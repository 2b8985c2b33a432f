/*
 * Lays children out in a line, with one routine that measures and one that places, both shared by
 * rows and columns. CalcAlongAxis gathers minimum, preferred and flexible totals for an axis, and
 * SetChildrenAlongAxis compares them with the group's real size to share out the room. Both get
 * child sizes from GetChildSizes, so measuring and placing agree. The totals for an axis must be
 * calculated before its children are placed.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/runtime/GameObject.h"
#include "engine/ui/LayoutUtility.h"

namespace engine::ui {

// A child whose size is not controlled reports its current size as both minimum and preferred, so
// it has nothing to give up when room is short. Forced expansion still applies to it, and then
// widens its slot, not the child.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform& child, int axis, bool controlSize, bool forceExpand,
                                                    float& min, float& preferred, float& flexible) const {
    if (!controlSize) {
        min = child.SizeDelta()[axis];
        preferred = min;
        flexible = 0;
    } else {
        LayoutUtility::GetSizes(child, axis, min, preferred, flexible);
    }
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float padding = static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
    const bool controlSize = axis == 0 ? m_controlWidth : m_controlHeight;
    const bool useScale = axis == 0 ? m_scaleWidth : m_scaleHeight;
    const bool forceExpand = axis == 0 ? m_forceExpandWidth : m_forceExpandHeight;
    float totalMin = padding;
    float totalPreferred = padding;
    float totalFlexible = 0;
    // True when the axis runs across the line of children: axis 0 in a column, or axis 1 in a row.
    const bool alongOtherAxis = isVertical != (axis == 1);
    const auto& children = RectChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (useScale) {
            const float scale = child->transform().LocalScale()[axis];
            min *= scale;
            preferred *= scale;
            flexible *= scale;
        }
        if (alongOtherAxis) {
            // Across the line children share the same room, so the largest one decides the total;
            // along it their sizes add up.
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + m_spacing;
            totalPreferred += preferred + m_spacing;
            totalFlexible += flexible;
        }
    }
    if (!alongOtherAxis && !children.empty()) {
        // The loop added a spacing after every child, including the last. Three children of 50
        // with spacing 10 give 180 - 10 = 170, plus padding.
        totalMin -= m_spacing;
        totalPreferred -= m_spacing;
    }
    // Keeps preferred at or above minimum, so the interpolation in SetChildrenAlongAxis never
    // divides by a negative range.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const RectTransform* self = GetRectTransform();
    if (!self) return;
    const float size = self->GetRect().Size()[axis];
    const bool controlSize = axis == 0 ? m_controlWidth : m_controlHeight;
    const bool useScale = axis == 0 ? m_scaleWidth : m_scaleHeight;
    const bool forceExpand = axis == 0 ? m_forceExpandWidth : m_forceExpandHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const auto& children = RectChildren();
    if (alongOtherAxis) {
        const float innerSize = size - static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
            const float scale = useScale ? child->transform().LocalScale()[axis] : 1.0f;
            // With 200 inside the padding, minimum 50 and preferred 120, an inflexible child gets
            // 120 and a flexible one gets 200. When the inner size is below the minimum, the child
            // keeps its minimum and overflows. The inner max keeps the upper bound from falling
            // below the lower one, as std::clamp requires.
            const float required = std::clamp(innerSize, min, std::max(min, flexible > 0 ? size : preferred));
            const float start = GetStartOffset(axis, required * scale);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, start, required, scale);
            } else {
                // The child keeps its own size and is aligned inside the slot it was allotted.
                const float offsetInCell = (required - child->SizeDelta()[axis]) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell * scale, child->SizeDelta()[axis], scale);
            }
        }
        return;
    }
    float position = static_cast<float>(axis == 0 ? Padding().left : Padding().top);
    float flexibleMultiplier = 0;
    const float surplus = size - TotalPreferredSize(axis);
    if (surplus > 0) {
        if (TotalFlexibleSize(axis) == 0) {
            // Nobody can absorb the surplus, so the whole block of children is shifted by the
            // alignment. Padding is taken off because the offset is asked for the content alone.
            position = GetStartOffset(
                axis, TotalPreferredSize(axis) - static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical()));
        } else if (TotalFlexibleSize(axis) > 0) {
            // Room per unit of flexibility: a surplus of 100 over a total of 2 gives 50 per unit.
            flexibleMultiplier = surplus / TotalFlexibleSize(axis);
        }
    }
    float minMaxLerp = 0;
    // How far children grow from minimum to preferred. Totals of 100 and 300 in a size of 200 give
    // 0.5, so a child with 20 and 60 gets 40. Equal totals skip the division by zero.
    if (TotalMinSize(axis) != TotalPreferredSize(axis))
        minMaxLerp = std::clamp((size - TotalMinSize(axis)) / (TotalPreferredSize(axis) - TotalMinSize(axis)), 0.0f, 1.0f);
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        const float scale = useScale ? child->transform().LocalScale()[axis] : 1.0f;
        float childSize = min + (preferred - min) * minMaxLerp;
        childSize += flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*child, axis, position, childSize, scale);
        } else {
            const float offsetInCell = (childSize - child->SizeDelta()[axis]) * alignment;
            SetChildAlongAxis(*child, axis, position + offsetInCell, child->SizeDelta()[axis], scale);
        }
        // Advances by the slot, not by the child's own size, so an uncontrolled child still takes
        // up all the room allotted to it.
        position += childSize * scale + m_spacing;
    }
}

}  // namespace engine::ui
