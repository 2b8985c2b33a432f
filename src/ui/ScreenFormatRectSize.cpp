/*
 * Counts frames in Update, applies the tablet size once and then disables itself, on other screens
 * too.
 */
#include "src/ui/ScreenFormatRectSize.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/ScreenToolWrapper.h"

namespace tesselka {

void ScreenFormatRectSize::Update() {
    // With m_takts 2, two updates only count and the third does the work.
    if (m_frames < m_takts) {
        ++m_frames;
        return;
    }
    if (ScreenToolWrapper::IsTabletFormat(ScreenToolWrapper::kPositionAspectThreshold)) {
        auto* rect = engine::ui::RectTransform::Of(gameObject());
        const glm::vec2 anchorMin = rect->AnchorMin();
        const glm::vec2 anchorMax = rect->AnchorMax();
        // With both anchors at one point the size delta is the full size rather than an offset
        // from the parent's; the earlier anchors are put back afterwards.
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetSizeDelta({m_forceWidth4_3, m_forceHeight4_3});
        rect->SetAnchors(anchorMin, anchorMax);
        if (auto* element = gameObject().GetComponent<engine::ui::LayoutElement>()) {
            element->SetPreferredWidth(m_forceWidth4_3);
            element->SetMinWidth(m_forceWidth4_3);
            element->SetPreferredHeight(m_forceHeight4_3);
            element->SetMinHeight(m_forceHeight4_3);
        }
    }
    SetEnabled(false);
}

}  // namespace tesselka
