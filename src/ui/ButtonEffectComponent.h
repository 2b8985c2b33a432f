#pragma once
// Visual feedback while a button is held: each listed graphic swaps its
// sprite or colour, or its object is shown or hidden, on press, and goes
// back on release. It takes the pointer down and up of its own object.

#include <vector>

#include "engine/runtime/Component.h"
#include "engine/ui/EventHandlers.h"
#include "src/ui/ButtonEffect.h"

namespace tesselka {

class ButtonEffectComponent : public engine::Component,
                              public engine::ui::IPointerDownHandler,
                              public engine::ui::IPointerUpHandler {
public:
    std::vector<ButtonEffect> m_elements;  // set in the scene

    void ButtonDownHandler();
    void ButtonUpHandler();

    void OnPointerDown(engine::ui::PointerEventData&) override { ButtonDownHandler(); }
    void OnPointerUp(engine::ui::PointerEventData&) override { ButtonUpHandler(); }

private:
    void Apply(bool pressed);

    // One remembered colour for the whole component: with several
    // highlight entries the release restores the one remembered last.
    engine::Color m_tempColor{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace tesselka
