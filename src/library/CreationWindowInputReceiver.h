#pragma once
// The pointer input over the creation window's picture: one finger drags
// the crop, two fingers pinch its zoom, the wheel scrolls it. It only
// reports; the window decides what a gesture does.
//
//   state       event                          next        raised
//   not Multi   frame with two touches down    Multitouch  (finger distance taken)
//   any         pointer down                   Drag
//   any         pointer up                     None
//   Drag        drag event                     Drag        OnDragged (move since the last event)
//   Multitouch  drag event, two touches down   Multitouch  OnZoomed (new distance / last distance)
//   any         scroll                                     OnScrolled (vertical notches)
//
// A pinch step where either finger distance is 0 (both fingers on one
// point) is skipped: its factor would be infinite or undefined.

#include <limits>

#include <glm/glm.hpp>

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "engine/ui/EventHandlers.h"
#include "src/workbook2d/InputReceiver.h"

namespace tesselka {

class CreationWindowInputReceiver : public engine::Component,
                                    public engine::ui::IPointerDownHandler,
                                    public engine::ui::IPointerUpHandler,
                                    public engine::ui::IDragHandler,
                                    public engine::ui::IScrollHandler {
public:
    using TapState = InputReceiver::TapState;

    engine::Event<float> OnScrolled;
    engine::Event<float> OnZoomed;
    engine::Event<glm::vec2> OnDragged;

    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnScroll(engine::ui::PointerEventData& data) override;
    void Update() override;

    TapState CurrentTapState() const { return m_currentTapState; }
    float TouchesDelta() const { return m_touchesDelta; }

private:
    glm::vec2 m_pos{0.0f};
    TapState m_currentTapState = TapState::None;
    float m_touchesDelta = std::numeric_limits<float>::lowest();
};

}  // namespace tesselka
