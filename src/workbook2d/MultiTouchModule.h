#pragma once
// A two-finger tracker: every frame it takes the touches of fingers 0 and
// 1 and, while both are down, their distance in this frame and in the
// previous one (each position less its movement this frame).

#include "engine/runtime/Component.h"

namespace tesselka {

class MultiTouchModule : public engine::Component {
public:
    void Update() override;

    // Both fingers were down this frame.
    bool HasTwoFingers() const { return m_twoFingers; }
    float CurrentDistance() const { return m_currentDistance; }
    float PreviousDistance() const { return m_previousDistance; }

private:
    bool m_twoFingers = false;
    float m_currentDistance = 0.0f;
    float m_previousDistance = 0.0f;
};

}  // namespace tesselka
