#pragma once
// A single image that spins clockwise at 270 degrees a second through most
// of a turn, then slows down in proportion to what is left of it, and
// starts the next turn.

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace engine::ui {
class RectTransform;
}

namespace tesselka {

class ImageWaiterNew : public engine::Component {
public:
    // Set in the scene or template.
    engine::Ref<engine::ui::RectTransform> m_image;  // the spinning image

    float Angle() const { return m_angle; }

    void Update() override;

private:
    float m_angle = 0.0f;  // degrees
};

}  // namespace tesselka
