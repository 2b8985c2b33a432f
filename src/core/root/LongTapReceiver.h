#pragma once
// Put on a touchable UI control (one with a graphic that takes raycasts): a
// press held longer than m_duration seconds turns the debug controller's
// frame-rate button on, the next one off. Shorter presses do nothing, so
// the control keeps its ordinary use.

#include "engine/runtime/Component.h"
#include "engine/runtime/DateTime.h"
#include "engine/ui/EventHandlers.h"

namespace tesselka {

class LongTapReceiver : public engine::Component,
                        public engine::ui::IPointerDownHandler,
                        public engine::ui::IPointerUpHandler {
public:
    // The latest date there is: a release with no press before it counts
    // as a press in the future, never as a long one.
    static constexpr engine::DateTime kNoPress{3'155'378'975'999'999'999};

    // Set in the scene.
    float m_duration = 1.0f;

    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;

private:
    engine::DateTime m_downTime = kNoPress;
};

}  // namespace tesselka
