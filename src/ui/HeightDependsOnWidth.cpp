/*
 * Derives the rectangle's height from its width and hands the same height to the layout element,
 * if there is one. Start applies it at once, and the first Update schedules one more pass a frame
 * later, which picks up a width changed in the meantime.
 */
#include "src/ui/HeightDependsOnWidth.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace tesselka {

void HeightDependsOnWidth::Start() {
    m_rectTransform = engine::ui::RectTransform::Of(gameObject());
    UpdateHeight();
}

void HeightDependsOnWidth::Update() {
    StartRoutine(UpdateNextFrame());
    // Switching itself off keeps Update from starting another routine on each frame.
    SetEnabled(false);
}

engine::Routine HeightDependsOnWidth::UpdateNextFrame() {
    co_await engine::NextFrame{};
    UpdateHeight();
}

void HeightDependsOnWidth::UpdateHeight() {
    // UpdateHeight is public and may run before Start, so the rectangle is fetched on demand.
    if (!m_rectTransform) m_rectTransform = engine::ui::RectTransform::Of(gameObject());
    const float width = m_rectTransform->SizeDelta().x;
    m_width = width;
    float height = 0.0f;
    switch (m_dependType) {
        case DependType::Equal: height = width; break;
        // A width of 220 gives (220 - 20) / 2 = 100.
        case DependType::WidthMinus20Div2: height = (width - 20.0f) / 2.0f; break;
    }
    m_rectTransform->SetSizeDelta({width, height});
    if (auto* element = gameObject().GetComponent<engine::ui::LayoutElement>()) {
        element->SetPreferredHeight(height);
        element->SetMinHeight(element->PreferredHeight());
    }
}

}  // namespace tesselka
