/*
 * Keeps a boolean and mirrors it in the graphic's enabled flag. Clicks and both setters go through
 * Set, which updates the graphic before it tells listeners.
 */
#include "engine/ui/Toggle.h"

namespace engine::ui {

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify) {
    // An unchanged value stops here, so a listener setting the same value again causes no
    // recursion.
    if (value == m_isOn) return;
    m_isOn = value;
    UpdateGraphic();
    if (notify) m_onValueChanged.Invoke(m_isOn);
}

void Toggle::SetGraphic(Graphic* graphic) {
    m_graphic = graphic;
    UpdateGraphic();
}

void Toggle::UpdateGraphic() {
    if (Graphic* graphic = m_graphic.Get()) graphic->SetEnabled(m_isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    UpdateGraphic();
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::Left) return;
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!m_isOn);
}

}  // namespace engine::ui
