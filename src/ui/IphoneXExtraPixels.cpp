/*
 * Sizes a spacer to the notch height that the platform reports. Awake only finds the optional
 * layout element and starts Measure, which waits a frame, converts the pixels to a canvas height
 * and passes it to UpdateVisibility.
 */
#include "src/ui/IphoneXExtraPixels.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/ScreenToolWrapper.h"

namespace tesselka {

void IphoneXExtraPixels::Awake() {
    m_layoutElement = gameObject().GetComponent<engine::ui::LayoutElement>();
    StartRoutine(Measure());
}

engine::Routine IphoneXExtraPixels::Measure() {
    co_await engine::NextFrame{};
    m_pixels = m_bottom ? ScreenToolWrapper::IphoneXExtraBottomPixels() : ScreenToolWrapper::IphoneXExtraPixels();
    const int screenHeight = engine::Screen::Height();
    m_height = 0.0f;
    // Without a canvas or a screen height the result stays 0, which also avoids a division by
    // zero.
    if (m_canvas && screenHeight > 0) {
        // The share of the screen is applied to the canvas: 100 pixels of 2000 are 50 units on a
        // canvas 1000 high, before the density factor.
        m_height = m_pixels / static_cast<float>(screenHeight) * m_canvas->GetRect().height * ScreenToolWrapper::Density();
    }
    m_sizeDelta = {0.0f, m_height};
    UpdateVisibility();
}

void IphoneXExtraPixels::UpdateVisibility() {
    auto* rect = engine::ui::RectTransform::Of(gameObject());
    const float height = m_pixels != 0.0f ? m_sizeDelta.y : 0.0f;
    rect->SetSizeDelta(m_pixels != 0.0f ? m_sizeDelta : glm::vec2(0.0f, 0.0f));
    // The layout element gets the same height, so a parent layout reserves no room when there is
    // no notch.
    if (m_layoutElement) {
        m_layoutElement->SetPreferredHeight(height);
        m_layoutElement->SetMinHeight(height);
    }
}

}  // namespace tesselka
