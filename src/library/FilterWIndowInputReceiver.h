#pragma once
// Turns touches on the filter window's picture into pan and zoom events: a
// one-finger drag raises OnDragged with the movement since the last event,
// a two-finger pinch raises OnZoomed with the ratio of the new to the
// previous distance between the fingers, the mouse wheel raises OnScrolled
// with its vertical amount. A second finger switches a drag to the pinch
// until the pointer is lifted.

#include <glm/glm.hpp>

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "engine/ui/EventHandlers.h"
#include "src/workbook2d/InputReceiver.h"

namespace tesselka {

class FilterWIndowInputReceiver : public engine::Component,
                                  public engine::ui::IPointerDownHandler,
                                  public engine::ui::IPointerUpHandler,
                                  public engine::ui::IDragHandler,
                                  public engine::ui::IScrollHandler {
public:
    using TapState = InputReceiver::TapState;

    engine::Event<float> OnScrolled;
    engine::Event<float> OnZoomed;
    engine::Event<glm::vec2> OnDragged;

    void Update() override;
    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnScroll(engine::ui::PointerEventData& data) override;

    TapState CurrentTapState() const { return m_currentTapState; }

private:
    // The distance between the first two touches now; 0 with fewer.
    static float TouchesDistance();

    glm::vec2 m_pos{0.0f};
    TapState m_currentTapState = TapState::None;
    float m_touchesDelta = -3.402823466e+38f;  // the lowest finite float until a pinch begins
};

}  // namespace tesselka
