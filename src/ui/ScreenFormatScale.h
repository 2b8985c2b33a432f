#pragma once
// Scales the object between a 3:4 and a 9:16 value by the screen's height
// over its width (landscape screens take the 3:4 value).

#include "engine/runtime/Component.h"

namespace tesselka {

class ScreenFormatScale : public engine::Component {
public:
    float m_3x4Scale = 1.0f;
    float m_9x16Scale = 1.0f;

    // The blend factor for the current screen, clamped to 0..1.
    static float BlendFactor();

    void Start() override;
};

}  // namespace tesselka
