#pragma once
// On a tablet-format screen the object's local scale becomes
// (m_forceScaleX, m_forceScaleY, 1).

#include "engine/runtime/Component.h"

namespace tesselka {

class ScreenFormatScaler : public engine::Component {
public:
    float m_forceScaleX = 1.0f;
    float m_forceScaleY = 1.0f;

    void Awake() override;
};

}  // namespace tesselka
