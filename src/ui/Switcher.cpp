#include "src/ui/Switcher.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace tesselka {

namespace {
constexpr float kSlideSeconds = 0.1f;  // one end to the other
constexpr float kMaxStep = 0.05f;      // a long frame still moves the knob in steps
}  // namespace

void Switcher::UpdateState(bool value, bool fast) {
    if (value == m_value && !fast) return;
    m_value = value;
    m_slide.Stop();
    // An inactive switch cannot run a slide; it shows the state at once so
    // it is right when it is shown.
    if (fast || !IsActiveAndEnabled()) {
        Snap();
        return;
    }
    m_slide = StartRoutine(Slide());
}

void Switcher::Snap() {
    SetKnob({m_value ? m_switchDelta : -m_switchDelta, 0.0f});
    PaintTrack(m_value);
}

engine::Routine Switcher::Slide() {
    const bool on = m_value;
    const float target = on ? m_switchDelta : -m_switchDelta;
    const float speed = target * 2.0f / kSlideSeconds;
    const bool sign = KnobX() > target;
    const bool zeroSign = KnobX() > 0.0f;
    for (;;) {
        co_await engine::NextFrame{};
        const float dt = std::min(engine::Time::deltaTime(), kMaxStep);
        const float x = KnobX();
        if ((x > 0.0f) != zeroSign) PaintTrack(on);
        if ((target < x + speed * dt) != sign) {
            SetKnob({target, 0.0f});
            co_return;
        }
        SetKnob({x + speed * dt, 0.0f});
    }
}

void Switcher::PaintTrack(bool on) {
    if (m_background) m_background->SetColor(on ? m_onColor : m_offColor);
}

float Switcher::KnobX() const { return m_pointer ? m_pointer->AnchoredPosition().x : 0.0f; }

void Switcher::SetKnob(glm::vec2 position) {
    if (m_pointer) m_pointer->SetAnchoredPosition(position);
}

}  // namespace tesselka
