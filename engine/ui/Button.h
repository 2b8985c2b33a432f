#pragma once
// A button: a tap (press and release on it, without a drag taking the
// pointer) raises its click listeners while it is interactable.

#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<>& OnClick() { return m_onClick; }
    // A press from code: the listeners run as for a tap.
    void Press();

    void OnPointerClick(PointerEventData& data) override;

private:
    UiEvent<> m_onClick;
};

}  // namespace engine::ui
