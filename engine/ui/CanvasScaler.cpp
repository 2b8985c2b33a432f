/*
 * Computes a canvas's scale from the screen size and the chosen mode, and attaches itself to the
 * Canvas on its object while enabled. Changes raise both its own revision and the shared UI change
 * count.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

float CanvasScaler::ComputeScale(int screenWidth, int screenHeight) const {
    float scale = 1.0f;
    if (m_scaleMode == ScaleMode::ConstantPixelSize) {
        scale = m_scaleFactor;
    } else {
        // Sizes of at least 1 keep the divisions and logarithms below finite.
        const float w = static_cast<float>(std::max(screenWidth, 1));
        const float h = static_cast<float>(std::max(screenHeight, 1));
        const float refW = m_referenceResolution.x > 0 ? m_referenceResolution.x : 1.0f;
        const float refH = m_referenceResolution.y > 0 ? m_referenceResolution.y : 1.0f;
        switch (m_matchMode) {
            case ScreenMatchMode::MatchWidthOrHeight: {
                const float logWidth = std::log2(w / refW);
                const float logHeight = std::log2(h / refH);
                const float match = std::clamp(m_match, 0.0f, 1.0f);
                // For 1600x600 against 800x600 the logs are 1 and 0, so a match of 0.5 gives 2 to
                // the power 0.5, about 1.41. Expand would give 1 and Shrink 2.
                scale = std::pow(2.0f, logWidth + (logHeight - logWidth) * match);
                break;
            }
            case ScreenMatchMode::Expand:
                scale = std::min(w / refW, h / refH);
                break;
            case ScreenMatchMode::Shrink:
                scale = std::max(w / refW, h / refH);
                break;
        }
    }
    // Written as a negation so that NaN is caught as well.
    if (!(scale > 0.0f) || !std::isfinite(scale)) scale = 1.0f;
    return scale;
}

void CanvasScaler::Changed() {
    ++m_revision;
    MarkUiChanged();
}

void CanvasScaler::OnEnable() {
    if (auto* canvas = gameObject().GetComponent<Canvas>()) canvas->SetScaler(this);
    Changed();
}

void CanvasScaler::OnDisable() {
    if (auto* canvas = gameObject().GetComponent<Canvas>()) canvas->SetScaler(nullptr);
    Changed();
}

}  // namespace engine::ui
