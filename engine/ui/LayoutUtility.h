#pragma once
// The sizes a rectangle asks for, gathered from the layout elements on its
// object (a layout element, a text, an image, a layout group): among the
// enabled ones with an opinion the highest priority wins, ties take the
// largest value. Preferred sizes are never below minimum sizes.

#include "engine/ui/RectTransform.h"

namespace engine::ui {

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    // All three along an axis in one look at the object's elements.
    static void GetSizes(const RectTransform& rect, int axis, float& min, float& preferred, float& flexible);
    static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
    static float GetFlexibleWidth(const RectTransform& rect) { return GetFlexibleSize(rect, 0); }
    static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
    static float GetFlexibleHeight(const RectTransform& rect) { return GetFlexibleSize(rect, 1); }
};

}  // namespace engine::ui
