#include "src/ui/SwipeReceiver.h"

#include <cmath>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"

namespace tesselka {

using engine::ui::PointerEventData;

engine::ui::ScrollRect* SwipeReceiver::ScrollAbove() const {
    return gameObject().GetComponentInParent<engine::ui::ScrollRect>();
}

void SwipeReceiver::OnBeginDrag(PointerEventData& data) {
    m_lastTime = engine::Time::Now();
    m_pos = data.position;
    // A drag ended without any movement must not read the last drag's end.
    m_lastPos = data.position;
    m_lastMoveX = 0.0f;
    m_skip = false;
    m_scroll = nullptr;
}

void SwipeReceiver::OnDrag(PointerEventData& data) {
    m_lastTime = engine::Time::Now();
    if (data.position.x != m_lastPos.x) m_lastMoveX = data.position.x - m_lastPos.x;
    m_lastPos = data.position;
    const float dy = data.position.y - m_pos.y;
    if (m_skip) {
        if (engine::ui::ScrollRect* scroll = m_scroll.Get()) scroll->OnDrag(data);
        return;
    }
    if (std::fabs(dy) > kHandOverDistance) {
        m_skip = true;
        m_scroll = ScrollAbove();
        if (engine::ui::ScrollRect* scroll = m_scroll.Get()) scroll->OnBeginDrag(data);
    }
}

void SwipeReceiver::OnEndDrag(PointerEventData& data) {
    if (m_skip) {
        if (engine::ui::ScrollRect* scroll = m_scroll.Get()) scroll->OnEndDrag(data);
        return;
    }
    if (engine::Time::Now().SecondsSince(m_lastTime) > kMaxRestSeconds) return;
    const float dx = data.position.x - m_pos.x;
    // The toolkit delivers a drag at the release position first, so the
    // release itself rarely moves; the last sideways movement tells
    // whether the pointer turned back at the end.
    float lastMove = data.position.x - m_lastPos.x;
    if (lastMove == 0.0f) lastMove = m_lastMoveX;
    if (dx * lastMove < 0.0f) return;
    if (dx > kSwipeDistance) {
        OnSwipeRight.Invoke();
    } else if (dx < -kSwipeDistance) {
        OnSwipeLeft.Invoke();
    }
}

}  // namespace tesselka
