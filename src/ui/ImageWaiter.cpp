/*
 * Drives the scale of a row of dots from one clock that runs from 0 to twice m_time. Each dot
 * reads that clock with its own delay, so no state is kept per dot.
 */
#include "src/ui/ImageWaiter.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/RectTransform.h"

namespace tesselka {

namespace {
constexpr float kSmall = 0.3f;
constexpr float kLarge = 1.0f;

float Blend(float from, float to, float t) { return from + (to - from) * std::clamp(t, 0.0f, 1.0f); }
}  // namespace

void ImageWaiter::Update() {
    m_timer += engine::Time::deltaTime();
    // The clock restarts at zero and drops the overshoot.
    if (m_timer > 2.0f * m_time) m_timer = 0.0f;
    if (!(m_time > 0.0f)) {
        // A cycle without length would divide by zero and scale the dots to NaN.
        if (!m_warned) engine::Log::Warning("ImageWaiter: the cycle time must be positive; the dots stay as they are");
        m_warned = true;
        return;
    }
    for (std::size_t i = 0; i < m_indicators.size(); ++i) {
        engine::ui::RectTransform* dot = m_indicators[i].Get();
        if (!dot) continue;
        // p is the dot's phase in half cycles: 0 to 1 swells, 1 to 2 shrinks. With m_time 1, a
        // clock of 0.2 and i = 3, p is 0.2 - 0.5 = -0.3, wrapped to 1.7, which gives a scale of 1
        // - 0.7 * 0.7 = 0.51.
        float p = (m_timer - static_cast<float>(i) * m_time / 6.0f) / m_time;
        if (p < 0.0f) p += 2.0f;
        const float scale = p < 1.0f ? Blend(kSmall, kLarge, p) : Blend(kLarge, kSmall, p - 1.0f);
        dot->transform().SetLocalScale({scale, scale, 1.0f});
    }
}

}  // namespace tesselka
