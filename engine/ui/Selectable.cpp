/*
 * Reduces the interactable flag, the canvas groups above and the press state to one tint on the
 * target graphic. Setters and pointer handlers apply it at once, and LateUpdate applies it again
 * because a group above can change without any call arriving here.
 */
#include "engine/ui/Selectable.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

void Selectable::SetInteractable(bool value) {
    m_interactable = value;
    if (!value) m_pressed = false;
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    if (!m_interactable) return false;
    return CanvasGroup::CombinedFor(*this).interactable;
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // The graphic being let go gets its neutral white back, or it would keep the last state's
    // tint.
    if (Graphic* old = m_targetGraphic.Get(); old && old != graphic) old->SetTint({1, 1, 1, 1});
    m_targetGraphic = graphic;
    m_targetSet = true;
    ApplyTint();
}

void Selectable::SetColors(const ColorBlock& colors) {
    m_colors = colors;
    ApplyTint();
}

void Selectable::Awake() {
    // A target chosen before Awake stands, even when it was set to null.
    if (!m_targetSet) m_targetGraphic = gameObject().GetComponent<Graphic>();
}

void Selectable::OnEnable() { ApplyTint(); }

void Selectable::OnDisable() {
    m_pressed = false;
    if (Graphic* graphic = m_targetGraphic.Get()) graphic->SetTint({1, 1, 1, 1});
}

void Selectable::LateUpdate() { ApplyTint(); }

void Selectable::ApplyTint() {
    Graphic* graphic = m_targetGraphic.Get();
    if (!graphic || !IsActiveAndEnabled()) return;
    // Disabled wins over pressed.
    Color c = !IsInteractable() ? m_colors.disabled : (m_pressed ? m_colors.pressed : m_colors.normal);
    c = {c.r * m_colors.colorMultiplier, c.g * m_colors.colorMultiplier, c.b * m_colors.colorMultiplier,
         c.a * m_colors.colorMultiplier};
    graphic->SetTint(c);
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    m_pressed = true;
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData& data) {
    // No interactable check here: a control blocked by a group during the press must still be
    // released.
    if (data.button != PointerEventData::InputButton::Left) return;
    m_pressed = false;
    ApplyTint();
}

}  // namespace engine::ui
