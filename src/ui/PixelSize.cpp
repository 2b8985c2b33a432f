/*
 * Sets a square size one frame after waking, from m_pixels, the screen density and the canvas's
 * proportions.
 */
#include "src/ui/PixelSize.h"

#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/ScreenToolWrapper.h"

namespace tesselka {

void PixelSize::Awake() { StartRoutine(Resize()); }

engine::Routine PixelSize::Resize() {
    co_await engine::NextFrame{};
    if (!m_canvas) {
        engine::Log::Warning("PixelSize: no canvas rectangle to measure");
        co_return;
    }
    const engine::ui::Rect canvas = m_canvas->GetRect();
    if (canvas.width <= 0.0f || canvas.height <= 0.0f) co_return;
    // A canvas whose height is 1.777778 times its width leaves the size unscaled; at twice the
    // width the factor is 1.777778 / 2, about 0.89.
    const float size = m_pixels * ScreenToolWrapper::Density() * 1.777778f / (canvas.height / canvas.width);
    engine::ui::RectTransform::Of(gameObject())->SetSizeDelta({size, size});
}

}  // namespace tesselka
