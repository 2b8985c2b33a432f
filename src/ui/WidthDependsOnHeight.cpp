/*
 * Copies the rectangle's height to its width at the start, then compares heights each frame until
 * one change has been followed, and disables itself.
 */
#include "src/ui/WidthDependsOnHeight.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace tesselka {

void WidthDependsOnHeight::Start() {
    m_rectTransform = engine::ui::RectTransform::Of(gameObject());
    UpdateWidth();
}

void WidthDependsOnHeight::Update() {
    // The height is compared with the one last applied, not with the width.
    if (!m_rectTransform || m_rectTransform->GetRect().height == m_height) return;
    UpdateWidth();
    SetEnabled(false);
}

void WidthDependsOnHeight::UpdateWidth() {
    if (!m_rectTransform) m_rectTransform = engine::ui::RectTransform::Of(gameObject());
    const float height = m_rectTransform->GetRect().height;
    m_height = height;
    // The size delta equals the width only while the left and right anchors coincide.
    m_rectTransform->SetSizeDelta({height, m_rectTransform->SizeDelta().y});
    if (auto* element = gameObject().GetComponent<engine::ui::LayoutElement>()) {
        element->SetPreferredWidth(height);
        element->SetMinWidth(element->PreferredWidth());
    }
}

}  // namespace tesselka
