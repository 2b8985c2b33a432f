/*
 * Keeps a value within its limits and shows it by moving the anchors of the fill and handle.
 * Setters and pointer input end in Set, which clamps, redraws and notifies only on a real change.
 * Pointer input becomes a fraction along the parent of the handle or fill, then a value. The press
 * must come before the drag, as it fixes the grab offset that UpdateDrag subtracts.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/GameObject.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

void Slider::SetMinValue(float value) {
    m_minValue = value;
    // Brings the value into the new limits. The redraw below is still needed, because Set returns
    // early for an unchanged value: 0.5 stays 0.5 when the maximum goes from 1 to 2, yet its place
    // moves from 0.5 to 0.25.
    Set(m_value, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    m_maxValue = value;
    Set(m_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    m_wholeNumbers = whole;
    Set(m_value, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction direction) {
    m_direction = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    m_fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    m_handleRect = rect;
    UpdateVisuals();
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::ClampValue(float value) const {
    // NaN would pass through the clamp, so non-finite input falls back to the minimum.
    if (!std::isfinite(value)) value = m_minValue;
    // Ordered first, because std::clamp requires low not above high and the limits may be given in
    // reverse.
    const float lo = std::min(m_minValue, m_maxValue);
    const float hi = std::max(m_minValue, m_maxValue);
    value = std::clamp(value, lo, hi);
    if (m_wholeNumbers) value = std::nearbyint(value);
    return value;
}

void Slider::Set(float value, bool notify) {
    value = ClampValue(value);
    if (value == m_value) return;
    m_value = value;
    UpdateVisuals();
    if (notify) m_onValueChanged.Invoke(m_value);
}

float Slider::NormalizedValue() const {
    if (m_maxValue == m_minValue) return 0.0f;
    return std::clamp((m_value - m_minValue) / (m_maxValue - m_minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value) { SetValue(m_minValue + (m_maxValue - m_minValue) * value); }

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Assigned directly, so enabling corrects the value without raising the event.
    m_value = ClampValue(m_value);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float n = NormalizedValue();
    if (RectTransform* fill = m_fillRect.Get()) {
        glm::vec2 min{0.0f}, max{1.0f};
        if (Reversed()) {
            // A reversed fill grows from the far end: at 0.3 it spans 0.7 to 1.
            min[axis] = 1.0f - n;
        } else {
            max[axis] = n;
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = m_handleRect.Get()) {
        glm::vec2 min{0.0f}, max{1.0f};
        min[axis] = max[axis] = Reversed() ? 1.0f - n : n;
        handle->SetAnchors(min, max);
    }
}

void Slider::UpdateDrag(const PointerEventData& data) {
    RectTransform* area = nullptr;
    if (RectTransform* handle = m_handleRect.Get()) area = handle->ParentRect();
    if (!area) {
        if (RectTransform* fill = m_fillRect.Get()) area = fill->ParentRect();
    }
    if (!area) return;
    const Rect r = area->GetRect();
    const int axis = Axis();
    // A collapsed area has no length to divide by.
    if (r.Size()[axis] <= 0) return;
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, data.position, nullptr);
    if (!local) return;
    // In an area from -100 with length 200, a pointer at 20 grabbed 5 past the handle's centre
    // gives (20 + 100 - 5) / 200 = 0.575.
    const float along = (*local - r.Min() - m_offset)[axis] / r.Size()[axis];
    const float n = std::clamp(along, 0.0f, 1.0f);
    SetNormalizedValue(Reversed() ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (!IsActiveAndEnabled() || !IsInteractable() || data.button != PointerEventData::InputButton::Left) return;
    // A press beside the handle keeps this zero, so the handle's centre goes to the pointer.
    m_offset = glm::vec2(0.0f);
    if (RectTransform* handle = m_handleRect.Get();
        handle && RectTransformUtility::RectangleContainsScreenPoint(*handle, data.position, nullptr)) {
        // Pressed on the handle: it keeps its place under the finger.
        if (auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, data.position, nullptr))
            m_offset = *local - handle->GetRect().Center();
        // The value stays as it is until the pointer is dragged.
        return;
    }
    UpdateDrag(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (!IsActiveAndEnabled() || !IsInteractable() || data.button != PointerEventData::InputButton::Left) return;
    UpdateDrag(data);
}

}  // namespace engine::ui
