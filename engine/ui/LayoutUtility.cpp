/*
 * Settles which layout element on an object decides each size. Property answers for one size
 * through a getter, while GetSizes resolves three in a single loop by the same rule. Elements that
 * are not live are passed over, and a size without any opinion comes out as 0.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "engine/runtime/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UiParts.h"

namespace engine::ui {
namespace {

// A negative value is skipped without raising bestPriority, so a high-priority element with no
// opinion doesn't hide lower ones. With -1 at priority 1 and 30 and 50 at priority 0, the result
// is 50.
template <class Getter>
float Property(const RectTransform& rect, Getter getter, float fallback) {
    float best = fallback;
    int bestPriority = INT_MIN;
    for (const UiParts::Element& e : PartsOf(rect.gameObject()).elements) {
        if (!Live(e.component)) continue;
        const ILayoutElement* element = e.element;
        const int priority = element->LayoutPriority();
        if (priority < bestPriority) continue;
        const float value = getter(*element);
        if (value < 0) continue;
        // A higher priority replaces the best value even with a smaller one: 80 at priority 0
        // gives way to 20 at priority 1. Only equal priorities compare values.
        if (priority > bestPriority) {
            best = value;
            bestPriority = priority;
        } else if (value > best) {
            best = value;
        }
    }
    return best;
}

}  // namespace

// Minimum, preferred and flexible each keep their own winner, so one element may decide the
// minimum and another the preferred size. Any change to the rule in Property must be made in Offer
// too, or the two routes will disagree.
void LayoutUtility::GetSizes(const RectTransform& rect, int axis, float& min, float& preferred, float& flexible) {
    struct Best {
        float value;
        int priority = INT_MIN;
        void Offer(float v, int p) {
            if (v < 0 || p < priority) return;
            if (p > priority) {
                value = v;
                priority = p;
            } else if (v > value) {
                value = v;
            }
        }
    };
    Best bestMin{0.0f}, bestPreferred{0.0f}, bestFlexible{0.0f};
    for (const UiParts::Element& e : PartsOf(rect.gameObject()).elements) {
        if (!Live(e.component)) continue;
        const int priority = e.element->LayoutPriority();
        if (axis == 0) {
            bestMin.Offer(e.element->MinWidth(), priority);
            bestPreferred.Offer(e.element->PreferredWidth(), priority);
            bestFlexible.Offer(e.element->FlexibleWidth(), priority);
        } else {
            bestMin.Offer(e.element->MinHeight(), priority);
            bestPreferred.Offer(e.element->PreferredHeight(), priority);
            bestFlexible.Offer(e.element->FlexibleHeight(), priority);
        }
    }
    min = bestMin.value;
    // Raised to the minimum as in GetPreferredSize: a minimum of 50 with a preferred 30 yields 50.
    preferred = std::max(min, bestPreferred.value);
    flexible = bestFlexible.value;
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.MinWidth(); }, 0.0f)
                     : Property(rect, [](const ILayoutElement& e) { return e.MinHeight(); }, 0.0f);
}

// The two sizes are resolved separately, so the minimum that lifts the preferred size may come
// from an element of another priority.
float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const float min = GetMinSize(rect, axis);
    const float preferred = axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.PreferredWidth(); }, 0.0f)
                                      : Property(rect, [](const ILayoutElement& e) { return e.PreferredHeight(); }, 0.0f);
    return std::max(min, preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); }, 0.0f)
                     : Property(rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); }, 0.0f);
}

}  // namespace engine::ui
