#include "src/core/root/LongTapReceiver.h"

#include "engine/runtime/Time.h"
#include "src/core/root/DebugController.h"

namespace tesselka {

// The wall clock in UTC, so a change of the local offset during a press
// does not count as time held.
void LongTapReceiver::OnPointerDown(engine::ui::PointerEventData&) { m_downTime = engine::Time::UtcNow(); }

void LongTapReceiver::OnPointerUp(engine::ui::PointerEventData&) {
    const double held = engine::Time::UtcNow().SecondsSince(m_downTime);
    // One release answers one press.
    m_downTime = kNoPress;
    if (held <= m_duration) return;
    if (DebugController* controller = DebugController::Instance()) controller->ClickDebugTexts();
}

}  // namespace tesselka
