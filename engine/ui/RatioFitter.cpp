/*
 * Resizes the component's own rectangle to an aspect ratio. Both setters, Refit and the horizontal
 * layout pass end in UpdateRect, which reads the current rectangle and writes a new size through
 * RectTransform. The vertical pass does nothing, since UpdateRect handles either axis.
 */
#include "engine/ui/RatioFitter.h"

#include <cmath>

#include "engine/runtime/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void AspectRatioFitter::SetAspectMode(AspectMode mode) {
    m_mode = mode;
    UpdateRect();
}

void AspectRatioFitter::SetAspectRatio(float ratio) {
    // Written as a negation so that NaN is refused too; UpdateRect divides by the ratio, so zero
    // must not get in.
    if (!(ratio > 0.0f) || !std::isfinite(ratio)) return;  // a ratio must be positive
    m_aspectRatio = ratio;
    UpdateRect();
}

void AspectRatioFitter::Refit() { UpdateRect(); }

void AspectRatioFitter::UpdateRect() {
    if (!IsActiveAndEnabled()) return;
    MarkUiChanged();
    RectTransform* rect = RectTransform::Of(gameObject());
    const Rect r = rect->GetRect();
    switch (m_mode) {
        case AspectMode::None:
            break;
        case AspectMode::HeightControlsWidth:
            rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, r.height * m_aspectRatio);
            break;
        case AspectMode::WidthControlsHeight:
            rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, r.width / m_aspectRatio);
            break;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            const RectTransform* parent = rect->ParentRect();
            const glm::vec2 parentSize = parent ? parent->GetRect().Size() : glm::vec2(0.0f);
            glm::vec2 size = parentSize;
            const bool fit = m_mode == AspectMode::FitInParent;
            // At ratio 1 in a 200 by 100 parent, 100 < 200 holds: fitting narrows the width to
            // give 100 by 100, enveloping takes the other branch and gives 200 by 200.
            if ((parentSize.y * m_aspectRatio < parentSize.x) == fit) {
                size.x = parentSize.y * m_aspectRatio;
            } else {
                size.y = parentSize.x / m_aspectRatio;
            }
            // Stretched over the parent, centred, then shrunk or grown to the size.
            rect->SetLayoutValues({0, 0}, {1, 1}, size - parentSize, {0, 0});
            break;
        }
    }
}

}  // namespace engine::ui
