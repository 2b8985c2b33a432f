/*
 * Stores the group settings and counts each change through MarkUiChanged, which makes canvas
 * caches built earlier out of date. CombinedFor answers for one component by climbing from its
 * object to the root, reading the groups afresh on each call.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/GameObject.h"
#include "engine/ui/UiParts.h"

namespace engine::ui {

void CanvasGroup::SetAlpha(float alpha) {
    // NaN and infinities become 0, since clamp alone would let NaN through into every alpha below.
    alpha = std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 0.0f;
    if (alpha == m_alpha) return;
    m_alpha = alpha;
    MarkUiChanged();
}

void CanvasGroup::SetInteractable(bool value) {
    m_interactable = value;
    MarkUiChanged();
}

void CanvasGroup::SetBlocksRaycasts(bool value) {
    m_blocksRaycasts = value;
    MarkUiChanged();
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    m_ignoreParentGroups = value;
    MarkUiChanged();
}

void CanvasGroup::OnEnable() { MarkUiChanged(); }
void CanvasGroup::OnDisable() { MarkUiChanged(); }

CanvasGroup::Combined CanvasGroup::CombinedFor(const Component& component) {
    Combined combined;
    for (const Transform* t = &component.transform(); t; t = t->Parent()) {
        bool stop = false;
        for (CanvasGroup* group : PartsOf(t->gameObject()).groups) {
            if (!Live(group)) continue;
            combined.alpha *= group->m_alpha;
            combined.interactable = combined.interactable && group->m_interactable;
            combined.blocksRaycasts = combined.blocksRaycasts && group->m_blocksRaycasts;
            stop = stop || group->m_ignoreParentGroups;
        }
        // Checked after the object's whole group list, so its other groups still count whichever
        // one ignores the parents.
        if (stop) break;
    }
    return combined;
}

}  // namespace engine::ui
