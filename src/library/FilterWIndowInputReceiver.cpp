/*
 * Tells a drag from a pinch with one state variable and reports both through events. Pointer down
 * starts a drag, Update turns it into a pinch once two touches are present, and pointer up clears
 * the state. OnDrag reads that state to decide which event to raise.
 */
#include "src/library/FilterWIndowInputReceiver.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/ui/PointerEventData.h"

namespace tesselka {

float FilterWIndowInputReceiver::TouchesDistance() {
    if (engine::Input::touchCount() < 2) return 0.0f;
    return glm::distance(engine::Input::GetTouch(0).position, engine::Input::GetTouch(1).position);
}

void FilterWIndowInputReceiver::Update() {
    // Leaving early during a pinch keeps the starting distance from being taken again each frame,
    // which OnDrag needs as its previous value.
    if (m_currentTapState == TapState::Multitouch || engine::Input::touchCount() < 2) return;
    m_touchesDelta = TouchesDistance();
    m_pos = engine::Input::mousePosition();
    m_currentTapState = TapState::Multitouch;
}

void FilterWIndowInputReceiver::OnPointerDown(engine::ui::PointerEventData& data) {
    m_pos = data.position;
    m_currentTapState = TapState::Drag;
}

void FilterWIndowInputReceiver::OnPointerUp(engine::ui::PointerEventData&) { m_currentTapState = TapState::None; }

void FilterWIndowInputReceiver::OnDrag(engine::ui::PointerEventData& data) {
    if (m_currentTapState == TapState::Multitouch) {
        if (engine::Input::touchCount() < 2) return;
        const float distance = TouchesDistance();
        const float previous = m_touchesDelta;
        // Stored before the check below, so after an unusable distance the next event compares
        // with the latest one. Going from 200 to 250 raises 1.25.
        m_touchesDelta = distance;
        // Two fingers on one point give no ratio: a zoom of infinity or
        // NaN would pass every clamp and end up in the work's framing.
        if (!(distance > 0.0f) || !(previous > 0.0f) || !std::isfinite(distance)) return;
        OnZoomed.Invoke(distance / previous);
    } else if (m_currentTapState == TapState::Drag) {
        OnDragged.Invoke(data.position - m_pos);
        m_pos = data.position;
    }
}

void FilterWIndowInputReceiver::OnScroll(engine::ui::PointerEventData& data) { OnScrolled.Invoke(data.scrollDelta.y); }

}  // namespace tesselka
