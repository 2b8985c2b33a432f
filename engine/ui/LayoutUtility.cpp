#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "engine/runtime/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine::ui {
namespace {

template <class Getter>
float Property(const RectTransform& rect, Getter getter, float fallback) {
    float best = fallback;
    int bestPriority = INT_MIN;
    for (const auto& c : rect.gameObject().Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        auto* element = dynamic_cast<const ILayoutElement*>(c.get());
        if (!element) continue;
        const int priority = element->LayoutPriority();
        if (priority < bestPriority) continue;
        const float value = getter(*element);
        if (value < 0) continue;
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

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.MinWidth(); }, 0.0f)
                     : Property(rect, [](const ILayoutElement& e) { return e.MinHeight(); }, 0.0f);
}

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
