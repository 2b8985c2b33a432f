/*
 * Sizes the layout element once, in Awake, so later canvas changes are not followed; without a
 * layout element or canvas nothing is set.
 */
#include "src/ui/ScreenLayoutElement.h"

#include <algorithm>

#include "engine/runtime/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/CanvasRectSearch.h"

namespace tesselka {

void ScreenLayoutElement::Awake() {
    auto* element = gameObject().GetComponent<engine::ui::LayoutElement>();
    m_canvas = FindCanvasRect(gameObject());
    if (!element || !m_canvas) return;
    const engine::ui::Rect canvas = m_canvas->GetRect();
    // A 1080 by 1920 canvas with m_extends 40 gives 1000.
    const float size = std::min(canvas.width, canvas.height) - 2.0f * m_extends;
    element->SetPreferredWidth(size);
    element->SetMinWidth(size);
    if (m_onlyWidth) return;
    element->SetPreferredHeight(size);
    element->SetMinHeight(size);
    // Replaces the square height set above; m_onlyWidth has already returned, so it wins over this
    // flag.
    if (m_heightDependsOnWidth) {
        element->SetMinHeight(element->MinWidth() + m_extraHeight);
        element->SetPreferredHeight(element->MinHeight());
    }
}

}  // namespace tesselka
