/*
 * Replaces the anchored position once, in Awake, when the position threshold reports a tablet;
 * other screens keep theirs.
 */
#include "src/ui/ScreenFormatPos.h"

#include "engine/ui/RectTransform.h"
#include "src/ui/ScreenToolWrapper.h"

namespace tesselka {

void ScreenFormatPos::Awake() {
    if (!ScreenToolWrapper::IsTabletFormat(ScreenToolWrapper::kPositionAspectThreshold)) return;
    engine::ui::RectTransform::Of(gameObject())->SetAnchoredPosition(m_pos_4x3);
}

}  // namespace tesselka
