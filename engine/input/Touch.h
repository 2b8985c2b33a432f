#pragma once
// One finger on the screen, as a frame sees it.

#include <glm/glm.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    // Small numbers, reused once a finger is lifted (the first finger is 0;
    // the mouse's left button is finger 0 as well).
    int fingerId = 0;
    // Screen pixels, origin at the bottom left.
    glm::vec2 position{0.0f};
    // Movement since the previous frame (zero in the frame the finger went down).
    glm::vec2 deltaPosition{0.0f};
    // Seconds since the touch last changed (went down or moved); zero in the
    // frame it went down.
    float deltaTime = 0.0f;
    TouchPhase phase = TouchPhase::Began;
};

const char* TouchPhaseName(TouchPhase phase);

}  // namespace engine
