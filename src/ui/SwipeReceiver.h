#pragma once
// A drag receiver inside a vertical scroll view: it reports quick
// horizontal swipes (more than 100 pixels, released while still moving and
// not turned back at the end) and hands a drag that moves more than 50
// pixels vertically, for the rest of its length, to the nearest scroll
// view at or above it. A handed-over drag reports no swipe.

#include <glm/glm.hpp>

#include "engine/runtime/Component.h"
#include "engine/runtime/DateTime.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ScrollRect.h"

namespace tesselka {

class SwipeReceiver : public engine::Component,
                      public engine::ui::IBeginDragHandler,
                      public engine::ui::IDragHandler,
                      public engine::ui::IEndDragHandler {
public:
    static constexpr float kSwipeDistance = 100.0f;   // pixels
    static constexpr float kHandOverDistance = 50.0f;  // pixels, vertically
    static constexpr double kMaxRestSeconds = 0.3;

    engine::Event<> OnSwipeLeft;
    engine::Event<> OnSwipeRight;

    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;

private:
    engine::ui::ScrollRect* ScrollAbove() const;

    glm::vec2 m_pos{0.0f};
    glm::vec2 m_lastPos{0.0f};
    // The horizontal movement of the last drag event that moved sideways.
    float m_lastMoveX = 0.0f;
    engine::DateTime m_lastTime;
    bool m_skip = false;
    engine::Ref<engine::ui::ScrollRect> m_scroll;
};

}  // namespace tesselka
