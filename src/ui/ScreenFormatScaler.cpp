/*
 * Sets the local scale once, in Awake, when the font threshold reports a tablet; other screens
 * keep theirs.
 */
#include "src/ui/ScreenFormatScaler.h"

#include "engine/runtime/Transform.h"
#include "src/ui/ScreenToolWrapper.h"

namespace tesselka {

void ScreenFormatScaler::Awake() {
    if (!ScreenToolWrapper::IsTabletFormat(ScreenToolWrapper::kFontAspectThreshold)) return;
    transform().SetLocalScale({m_forceScaleX, m_forceScaleY, 1.0f});
}

}  // namespace tesselka
