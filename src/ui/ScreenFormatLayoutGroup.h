#pragma once
// On a tablet-format screen the horizontal or vertical layout group on the
// same object takes m_spacing4_3.

#include "engine/runtime/Component.h"

namespace tesselka {

class ScreenFormatLayoutGroup : public engine::Component {
public:
    float m_spacing4_3 = 0.0f;

    void Awake() override;
};

}  // namespace tesselka
