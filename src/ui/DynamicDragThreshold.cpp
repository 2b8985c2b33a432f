#include "src/ui/DynamicDragThreshold.h"

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "src/ui/ScreenToolWrapper.h"

namespace tesselka {

void DynamicDragThreshold::Awake() {
    auto* eventSystem = gameObject().GetComponent<engine::ui::EventSystem>();
    if (!eventSystem) {
        engine::Log::Warning("DynamicDragThreshold: no event system on " + gameObject().Name());
        return;
    }
    // The density is reported in dots per inch; the threshold is scaled by
    // the density relative to the baseline screen (a raw dpi factor would
    // put the threshold beyond the screen). An unknown density keeps it.
    const float dpi = ScreenToolWrapper::Density();
    if (!(dpi > 0.0f)) return;
    const float scaled = static_cast<float>(eventSystem->PixelDragThreshold()) * (dpi / kBaselineDpi);
    eventSystem->SetPixelDragThreshold(static_cast<int>(scaled));
}

}  // namespace tesselka
