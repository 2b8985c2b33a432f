/*
 * Sets the local scale once, in Start, by blending two values with a factor taken from the
 * screen's proportions.
 */
#include "src/ui/ScreenFormatScale.h"

#include <algorithm>

#include "engine/runtime/Screen.h"
#include "engine/runtime/Transform.h"

namespace tesselka {

float ScreenFormatScale::BlendFactor() {
    const int width = engine::Screen::Width();
    if (width <= 0) return 0.0f;
    const float ratio = static_cast<float>(engine::Screen::Height()) / static_cast<float>(width);
    const float span = 1.78f - 1.33f;  // 0.44999993 in single precision
    // A screen 1000 wide and 1555 high gives (1.555 - 1.33) / 0.45 = 0.5, halfway between the two
    // scales.
    return std::clamp((ratio - 1.33f) / span, 0.0f, 1.0f);
}

void ScreenFormatScale::Start() {
    const float t = BlendFactor();
    const float scale = m_3x4Scale + (m_9x16Scale - m_3x4Scale) * t;
    transform().SetLocalScale({scale, scale, 1.0f});
}

}  // namespace tesselka
