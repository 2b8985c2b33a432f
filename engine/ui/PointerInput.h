#pragma once
// The pointer events the UI reads each frame: presses, moves, releases,
// cancels and wheel scrolls with a pointer id and a screen position in
// pixels (origin at the bottom-left). Each frame they come from the
// engine's input (its touches, the mouse being finger 0, and the wheel)
// followed by events queued here directly (tests, scripted input). The
// queue is bounded: past its size the oldest events are dropped.

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

namespace engine::ui {

enum class PointerPhase { Down, Move, Up, Cancel, Scroll };

struct PointerEvent {
    PointerPhase phase = PointerPhase::Move;
    int pointerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 scrollDelta{0.0f};
};

class PointerInput {
public:
    static constexpr std::size_t kMaxQueued = 1024;

    static void Press(int pointerId, glm::vec2 position);
    static void Move(int pointerId, glm::vec2 position);
    static void Release(int pointerId, glm::vec2 position);
    static void Scroll(glm::vec2 position, glm::vec2 delta);
    static void Push(const PointerEvent& event);

    static void Cancel(int pointerId);
    // This frame's events from the engine's input, then the queued ones;
    // the queue empties.
    static std::vector<PointerEvent> TakeEvents();
    static void Clear();
};

}  // namespace engine::ui
