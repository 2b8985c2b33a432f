#pragma once
// An on/off switch: the knob slides between two end positions and the
// track takes the colour of the state once the knob has crossed the centre.

#include <glm/glm.hpp>

#include "engine/render/Texture2D.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace tesselka {

class Switcher : public engine::Component {
public:
    // Set in the scene.
    float m_switchDelta = 100.0f;  // knob distance from the centre at either end
    engine::Ref<engine::ui::RectTransform> m_pointer;
    engine::Ref<engine::ui::Image> m_background;
    engine::Color m_onColor{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Color m_offColor{0.5f, 0.5f, 0.5f, 1.0f};

    // The state alone; the screen follows only through UpdateState.
    bool Value() const { return m_value; }
    void SetValue(bool value) { m_value = value; }

    // Shows the state: at once with `fast`, else as a 0.1 s slide. Without
    // `fast`, asking for the state it already has does nothing.
    void UpdateState(bool value, bool fast);

private:
    engine::Routine Slide();
    void Snap();
    void PaintTrack(bool on);
    float KnobX() const;
    void SetKnob(glm::vec2 position);

    bool m_value = false;
    engine::RoutineHandle m_slide;
};

}  // namespace tesselka
