/*
 * Turns touches and pointer events into drag, zoom and scroll events by way of one shared state.
 * The per-frame poll spots the second finger and takes the first distance; the drag handler then
 * works from it.
 */
#include "src/library/CreationWindowInputReceiver.h"

#include <optional>
#include <vector>

#include "engine/input/Touch.h"

namespace tesselka {
namespace {

// The distance between the first two touches down; none with fewer.
std::optional<float> TouchesDistance() {
    const std::vector<engine::Touch> down = InputReceiver::TouchesDown();
    if (down.size() < 2) return std::nullopt;
    return glm::distance(down[0].position, down[1].position);
}

}  // namespace

void CreationWindowInputReceiver::Update() {
    // The distance is taken once, on entry; from then on OnDrag moves it forward.
    if (m_currentTapState == TapState::Multitouch) return;
    const std::optional<float> distance = TouchesDistance();
    if (!distance) return;
    m_touchesDelta = *distance;
    m_pos = InputReceiver::PointerPosition();
    m_currentTapState = TapState::Multitouch;
}

void CreationWindowInputReceiver::OnPointerDown(engine::ui::PointerEventData&) {
    m_pos = InputReceiver::PointerPosition();
    m_currentTapState = TapState::Drag;
}

// After a pinch ends with one finger still down, that finger drags nothing until the next pointer
// down.
void CreationWindowInputReceiver::OnPointerUp(engine::ui::PointerEventData&) { m_currentTapState = TapState::None; }

void CreationWindowInputReceiver::OnDrag(engine::ui::PointerEventData& data) {
    switch (m_currentTapState) {
        case TapState::Multitouch: {
            const std::optional<float> distance = TouchesDistance();
            if (!distance) break;
            // Fingers on one point give a factor of infinity or 0 / 0.
            if (*distance > 0.0f && m_touchesDelta > 0.0f) OnZoomed.Invoke(*distance / m_touchesDelta);
            // Kept as the next base, skipped step or not: distances 200, 300, 330 raise 1.5, then
            // 1.1.
            m_touchesDelta = *distance;
            break;
        }
        case TapState::Drag:
            OnDragged.Invoke(data.position - m_pos);
            m_pos = data.position;
            break;
        default: break;
    }
}

void CreationWindowInputReceiver::OnScroll(engine::ui::PointerEventData& data) { OnScrolled.Invoke(data.scrollDelta.y); }

}  // namespace tesselka
