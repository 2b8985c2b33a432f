/*
 * Overrides the fitter's ratio once, in Awake, using the same aspect threshold as the font size;
 * without a fitter nothing happens.
 */
#include "src/ui/ScreenFormatRatioFitter.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/RatioFitter.h"
#include "src/ui/ScreenToolWrapper.h"

namespace tesselka {

void ScreenFormatAspectRatioFitter::Awake() {
    if (!ScreenToolWrapper::IsTabletFormat(ScreenToolWrapper::kFontAspectThreshold)) return;
    if (auto* fitter = gameObject().GetComponent<engine::ui::AspectRatioFitter>()) fitter->SetAspectRatio(m_aspectRation4_3);
}

}  // namespace tesselka
