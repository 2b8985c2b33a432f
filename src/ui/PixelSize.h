#pragma once
// One frame after creation, sizes the object square from a physical size
// scaled by the screen density and the canvas's format.

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"

namespace engine::ui {
class RectTransform;
}

namespace tesselka {

class PixelSize : public engine::Component {
public:
    engine::Ref<engine::ui::RectTransform> m_canvas;  // set in the scene
    float m_pixels = 0.0f;

    void Awake() override;

private:
    engine::Routine Resize();
};

}  // namespace tesselka
