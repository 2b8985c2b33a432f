/*
 * Turns band sizes in canvas units into a viewport rectangle in shares of the screen. Awake runs
 * the portrait layout once, so there is a rectangle to read before the first orientation report;
 * later reports work it out again from the canvas's size at that time.
 */
#include "src/workbook2d/OrientatableCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace tesselka {
namespace {

// The smallest share of the screen a band keeps, and the gap the bands
// leave to the picture.
constexpr float kMinBand = 0.01f;
constexpr float kBandGap = 0.005f;

}  // namespace

void OrientatableCamera::Awake() {
    m_mainCamera = gameObject().GetComponent<engine::Camera>();
    OnOrientationChanged(DeviceOrientation::Portrait);
}

void OrientatableCamera::OnOrientationChanged(DeviceOrientation orientation) {
    const engine::ui::Canvas* canvas = m_canvas.Get();
    const engine::ui::RectTransform* rect = canvas ? canvas->GetRectTransform() : nullptr;
    if (!rect) return;
    const engine::Rect area = rect->GetRect();
    const float longer = std::max(area.width, area.height);
    // Written as a negated comparison so that NaN is turned away along with zero; the rectangle
    // then keeps its last value.
    if (!(longer > 0.0f) || !std::isfinite(longer)) return;
    switch (orientation) {
        case DeviceOrientation::Portrait:
        case DeviceOrientation::PortraitUpsideDown: {
            const float bottom = std::max(kMinBand, m_uiSize / longer - kBandGap);
            m_cameraRect = engine::Rect(0.0f, bottom, 1.0f, 1.0f - bottom - m_topUiSize / longer);
            break;
        }
        case DeviceOrientation::LandscapeLeft:
        case DeviceOrientation::LandscapeRight:
            // With m_uiSize 200 on a longer side of 2000 the band takes 0.1 + 0.005, leaving a
            // width of 0.895.
            m_cameraRect = engine::Rect(0.0f, 0.0f, 1.0f - std::max(kMinBand, m_uiSize / longer + kBandGap), 1.0f);
            break;
        case DeviceOrientation::Unknown:
        case DeviceOrientation::FaceUp:
        case DeviceOrientation::FaceDown: break;
    }
}

}  // namespace tesselka
