/*
 * Resizes its own rectangle in layout, one axis at a time, through Fit. Setters only mark the
 * layout for rebuild, so the new size appears when that rebuild runs.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    if (mode == m_horizontalFit) return;
    m_horizontalFit = mode;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    if (mode == m_verticalFit) return;
    m_verticalFit = mode;
    SetDirty();
}

void ContentSizeFitter::SetDirty() {
    MarkUiChanged();
    // A disabled or inactive fitter asks for no rebuild, though the UI change is still counted.
    if (IsActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(RectTransform::Of(gameObject()));
}

void ContentSizeFitter::Refit() { SetDirty(); }

void ContentSizeFitter::Fit(int axis) {
    const FitMode mode = axis == 0 ? m_horizontalFit : m_verticalFit;
    // Leaves the size on this axis as it was, so it can be set by other means.
    if (mode == FitMode::Unconstrained) return;
    RectTransform* rect = RectTransform::Of(gameObject());
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis) : LayoutUtility::GetPreferredSize(*rect, axis);
    rect->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

}  // namespace engine::ui
