/*
 * Sizes and darkens a thumbnail by its share of the strip's largest scale, and passes its button's
 * click on with the element itself as the argument.
 */
#include "src/library/FilterElement.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/UIExtents.h"

namespace tesselka {

void FilterElement::Click() { OnClick.Invoke(this); }

void FilterElement::Scale(float scale, float maxScale) {
    float m = maxScale != 0.0f ? std::min(scale / maxScale, 1.0f) : 1.0f;
    // NaN would come through the min, so it becomes full size. With scale 0.6 and maxScale 1.2, m
    // is 0.5: side 75, alpha 0.5.
    if (!std::isfinite(m)) m = 1.0f;
    const float side = kSize * m;
    if (engine::ui::LayoutElement* layout = m_layoutElement.Get()) {
        layout->SetPreferredWidth(side);
        layout->SetMinWidth(side);
    }
    if (auto* rect = engine::ui::RectTransform::Of(gameObject())) rect->SetSizeDelta({side, side});
    if (engine::ui::Graphic* dark = m_dark.Get()) UIExtents::SetAlpha(dark, 1.0f - m);
}

}  // namespace tesselka
