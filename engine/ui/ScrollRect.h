#pragma once
// A scroll view: a content rectangle moved inside a viewport by drags and
// the wheel, horizontally, vertically or both. Past the content's edges it
// is elastic (pulled back by a spring of the given elasticity, in
// seconds), clamped, or unrestricted. Released while moving it glides on
// (inertia) and slows by the deceleration rate (the fraction of speed kept
// per second). The drag handlers and the after-update step are virtual, so
// a derived view can replace them or call through.

#include <glm/glm.hpp>

#include "engine/runtime/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class ScrollRect : public UiBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    ScrollRect() : UiBehaviour(0) {}

    RectTransform* Content() const { return m_content.Get(); }
    void SetContent(RectTransform* content);
    // The viewport (the view's own rectangle when none is set).
    RectTransform* Viewport() const { return m_viewport.Get(); }
    void SetViewport(RectTransform* viewport);
    bool Horizontal() const { return m_horizontal; }
    void SetHorizontal(bool value) { m_horizontal = value; }
    bool Vertical() const { return m_vertical; }
    void SetVertical(bool value) { m_vertical = value; }
    MovementType GetMovementType() const { return m_movementType; }
    void SetMovementType(MovementType type) { m_movementType = type; }
    float Elasticity() const { return m_elasticity; }
    void SetElasticity(float seconds) { m_elasticity = seconds; }
    bool Inertia() const { return m_inertia; }
    void SetInertia(bool value) { m_inertia = value; }
    float DecelerationRate() const { return m_decelerationRate; }
    void SetDecelerationRate(float rate) { m_decelerationRate = rate; }
    float ScrollSensitivity() const { return m_scrollSensitivity; }
    void SetScrollSensitivity(float value) { m_scrollSensitivity = value; }

    glm::vec2 Velocity() const { return m_velocity; }
    void SetVelocity(glm::vec2 velocity) { m_velocity = velocity; }
    void StopMovement() { m_velocity = glm::vec2(0.0f); }
    bool IsDragging() const { return m_dragging; }

    // 0 at the left or bottom edge of the content, 1 at the right or top.
    glm::vec2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
    void SetNormalizedPosition(glm::vec2 value);
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 0); }
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 1); }

    // Raised with the normalized position whenever the content moved.
    UiEvent<glm::vec2>& OnValueChanged() { return m_onValueChanged; }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void SetNormalizedPositionOnAxis(float value, int axis);
    virtual void SetContentAnchoredPosition(glm::vec2 position);
    RectTransform* ViewRect() const;
    void UpdateBounds() const;
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    // Runs pending layouts, so bounds use the content's final size.
    void EnsureLayoutHasRebuilt() const;

private:
    struct Bounds {
        glm::vec2 min{0.0f}, max{0.0f};
        glm::vec2 Size() const { return max - min; }
        glm::vec2 Center() const { return (min + max) * 0.5f; }
    };
    Bounds ContentBounds() const;
    void UpdatePrevData();

    Ref<RectTransform> m_content;
    Ref<RectTransform> m_viewport;
    bool m_horizontal = true;
    bool m_vertical = true;
    MovementType m_movementType = MovementType::Elastic;
    float m_elasticity = 0.1f;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;
    float m_scrollSensitivity = 1.0f;
    UiEvent<glm::vec2> m_onValueChanged;

    glm::vec2 m_velocity{0.0f};
    bool m_dragging = false;
    bool m_scrolling = false;
    glm::vec2 m_pointerStartLocalCursor{0.0f};
    glm::vec2 m_contentStartPosition{0.0f};
    mutable Bounds m_viewBounds;
    mutable Bounds m_contentBounds;
    Bounds m_prevViewBounds;
    Bounds m_prevContentBounds;
    glm::vec2 m_prevPosition{0.0f};
    bool m_hasPrevData = false;
};

}  // namespace engine::ui
