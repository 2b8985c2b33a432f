/*
 * Gathers the UI's pointer events for a frame. Press, Move, Release, Cancel and Scroll each build
 * one event and hand it to Push, which appends it to a queue shared by the whole process.
 * TakeEvents translates the engine's touches and wheel into the same event type, appends the queue
 * and empties it, so a queued event is delivered once.
 */
#include "engine/ui/PointerInput.h"

#include <deque>

#include "engine/input/Input.h"

namespace engine::ui {
namespace {

std::deque<PointerEvent>& Queue() {
    static std::deque<PointerEvent> queue;
    return queue;
}

}  // namespace

// Trims after appending, so the newest event is kept: with 1024 waiting, one more pushes out the
// oldest.
void PointerInput::Push(const PointerEvent& event) {
    auto& queue = Queue();
    queue.push_back(event);
    while (queue.size() > kMaxQueued) queue.pop_front();
}

void PointerInput::Press(int pointerId, glm::vec2 position) { Push({PointerPhase::Down, pointerId, position, {}}); }
void PointerInput::Move(int pointerId, glm::vec2 position) { Push({PointerPhase::Move, pointerId, position, {}}); }
void PointerInput::Release(int pointerId, glm::vec2 position) { Push({PointerPhase::Up, pointerId, position, {}}); }
void PointerInput::Cancel(int pointerId) { Push({PointerPhase::Cancel, pointerId, {}, {}}); }
void PointerInput::Scroll(glm::vec2 position, glm::vec2 delta) { Push({PointerPhase::Scroll, -1, position, delta}); }

std::vector<PointerEvent> PointerInput::TakeEvents() {
    std::vector<PointerEvent> events;
    for (const Touch& touch : Input::touches()) {
        switch (touch.phase) {
            case TouchPhase::Began:
                events.push_back({PointerPhase::Down, touch.fingerId, touch.position, {}});
                break;
            case TouchPhase::Moved:
                events.push_back({PointerPhase::Move, touch.fingerId, touch.position, {}});
                break;
            // A finger at rest changes nothing, so it yields no event.
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
                events.push_back({PointerPhase::Up, touch.fingerId, touch.position, {}});
                break;
            case TouchPhase::Canceled:
                events.push_back({PointerPhase::Cancel, touch.fingerId, touch.position, {}});
                break;
        }
    }
    if (const glm::vec2 wheel = Input::mouseScrollDelta(); wheel != glm::vec2(0.0f))
        events.push_back({PointerPhase::Scroll, -1, Input::mousePosition(), wheel});
    // Queued events go last, in the order they were pushed.
    auto& queue = Queue();
    events.insert(events.end(), queue.begin(), queue.end());
    queue.clear();
    return events;
}

void PointerInput::Clear() { Queue().clear(); }

}  // namespace engine::ui
