/*
 * Sizes the rect from the canvas once, in Awake, with the width taken from the short side and the
 * height from one of three rules.
 */
#include "src/ui/ScreenSizer.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "src/ui/CanvasRectSearch.h"
#include "src/ui/ScreenToolWrapper.h"

namespace tesselka {

void ScreenSizer::Awake() {
    m_canvas = FindCanvasRect(gameObject());
    if (!m_canvas) return;
    const engine::ui::Rect canvas = m_canvas->GetRect();
    const float shortSide = std::min(canvas.width, canvas.height);
    auto* rect = engine::ui::RectTransform::Of(gameObject());
    float height = canvas.height;
    if (m_onlyWidth) {
        height = rect->GetRect().height;
    } else if (m_heightDependsOnWidth) {
        const bool tablet = ScreenToolWrapper::IsTabletFormat(ScreenToolWrapper::kSpacingAspectThreshold);
        // A value of -1 in m_extraHeight3x4 means not set, so tablets then use m_extraHeight too.
        // The margins reduce the width only.
        height = shortSide + (tablet && m_extraHeight3x4 != -1.0f ? m_extraHeight3x4 : m_extraHeight);
    }
    rect->SetSizeDelta({shortSide - 2.0f * m_extends, height});
    // Only x is reset; the vertical position is kept.
    rect->SetAnchoredPosition({0.0f, rect->AnchoredPosition().y});
}

}  // namespace tesselka
