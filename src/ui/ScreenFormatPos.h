#pragma once
// On a tablet-format screen the object's anchored position becomes m_pos_4x3.

#include <glm/glm.hpp>

#include "engine/runtime/Component.h"

namespace tesselka {

class ScreenFormatPos : public engine::Component {
public:
    glm::vec2 m_pos_4x3{0.0f, 0.0f};

    void Awake() override;
};

}  // namespace tesselka
