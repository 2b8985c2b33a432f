/*
 * Holds the limits, the value and the two rectangles that display it. Press state and tint come
 * from Selectable, whose pointer handler the override extends, while dragging is added here.
 * Public setters and pointer input share the private Set, so clamping and notification behave
 * alike for both.
 */
#pragma once
// A value between a minimum and a maximum shown by a fill rectangle and a
// handle; pressing or dragging along the slider sets it. Whole-number
// sliders round the value.

#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float MinValue() const { return m_minValue; }
    void SetMinValue(float value);
    float MaxValue() const { return m_maxValue; }
    void SetMaxValue(float value);
    bool WholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool whole);
    float Value() const { return m_value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    // Maps a fraction onto the limits: 0.25 between 10 and 20 asks for 12.5. Fractions outside 0
    // to 1 end at a limit through the clamp.
    void SetNormalizedValue(float value);
    Direction GetDirection() const { return m_direction; }
    void SetDirection(Direction direction);
    RectTransform* FillRect() const { return m_fillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const { return m_handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);
    // Raised only when the clamped and rounded value differs from the old one.
    UiEvent<float>& OnValueChanged() { return m_onValueChanged; }

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    // Without the threshold, the handle follows even the smallest movement.
    void OnInitializePotentialDrag(PointerEventData& data) override { data.useDragThreshold = false; }
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    float ClampValue(float value) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& data);
    // Indexes a glm::vec2: 0 for x, 1 for y.
    int Axis() const { return (m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft) ? 0 : 1; }
    bool Reversed() const { return m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom; }

    float m_minValue = 0.0f;
    float m_maxValue = 1.0f;
    bool m_wholeNumbers = false;
    float m_value = 0.0f;
    Direction m_direction = Direction::LeftToRight;
    Ref<RectTransform> m_fillRect;
    Ref<RectTransform> m_handleRect;
    // From the handle's centre to the grabbed point, kept for the whole drag.
    glm::vec2 m_offset{0.0f};
    UiEvent<float> m_onValueChanged;
};

}  // namespace engine::ui
