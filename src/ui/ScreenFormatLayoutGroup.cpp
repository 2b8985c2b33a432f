/*
 * Overrides the layout group's spacing once, in Awake, when the spacing threshold reports a
 * tablet; without such a group on the object nothing happens.
 */
#include "src/ui/ScreenFormatLayoutGroup.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "src/ui/ScreenToolWrapper.h"

namespace tesselka {

void ScreenFormatLayoutGroup::Awake() {
    if (!ScreenToolWrapper::IsTabletFormat(ScreenToolWrapper::kSpacingAspectThreshold)) return;
    if (auto* group = gameObject().GetComponent<engine::ui::HorizontalOrVerticalLayoutGroup>()) {
        group->SetSpacing(m_spacing4_3);
    }
}

}  // namespace tesselka
