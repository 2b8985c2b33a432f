/*
 * Copies the target's rectangle once, in Start, so later changes of the target are not followed;
 * without a target nothing is changed.
 */
#include "src/ui/SetRectAsTarget.h"

#include "engine/ui/RectTransform.h"

namespace tesselka {

void SetRectAsTarget::Start() {
    if (!m_target) return;
    const engine::ui::Rect r = m_target->GetRect();
    auto* rect = engine::ui::RectTransform::Of(gameObject());
    rect->SetSizeDelta({r.width, r.height});
    rect->SetAnchoredPosition(r.Center());
}

}  // namespace tesselka
