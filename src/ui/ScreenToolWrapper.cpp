/*
 * Reduces the screen's pixel size to a ratio that is the same in portrait and landscape, and
 * passes on the platform's density.
 */
#include "src/ui/ScreenToolWrapper.h"

#include <algorithm>
#include <limits>

#include "engine/runtime/Screen.h"

namespace tesselka {

float ScreenToolWrapper::Density() { return engine::Screen::Dpi(); }

float ScreenToolWrapper::Aspect() {
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    const float longer = std::max(width, height);
    const float shorter = std::min(width, height);
    if (shorter <= 0.0f) return std::numeric_limits<float>::infinity();
    // 1536 by 2048 gives 1.33, below all three thresholds; 1080 by 1920 gives 1.78, above them.
    return longer / shorter;
}

}  // namespace tesselka
