/*
 * Moves a content rectangle inside a view by working in the view's local space. Input handlers and
 * LateUpdate first call UpdateBounds, which caches the view and content boxes, then ask
 * CalculateOffset how far a proposed move would leave a gap at an edge, and finally place the
 * content. Drags set the position directly while LateUpdate measures their speed; after release,
 * LateUpdate uses that speed for the glide or the spring back. LateUpdate also compares the result
 * with the previous frame's and raises the change event, so the cached boxes must be fresh
 * whenever an offset is computed.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {

// A critically damped spring towards the target, as for smoothed camera
// follow: it never overshoots and settles within about smoothTime.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt) {
    // Keeps the division below finite when the elasticity is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    change = std::clamp(change, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True once the output has passed the target, from either side; the value then lands exactly
    // on the target and the speed becomes zero. The division needs a dt above zero, which
    // LateUpdate checks before calling.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = (output - originalTarget) / dt;
    }
    return output;
}

// How far content pulled `overStretching` beyond the edge actually moves:
// less and less the further it is pulled.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result approaches viewSize but never reaches it. A pull of 100 in a view of 200 gives
    // 100 * 0.55 / 200 = 0.275, then (1 - 1 / 1.275) * 200, about 43. The sign follows the pull.
    return (1.0f - 1.0f / ((std::fabs(overStretching) * 0.55f / viewSize) + 1.0f)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

}  // namespace

void ScrollRect::SetContent(RectTransform* content) { m_content = content; }
void ScrollRect::SetViewport(RectTransform* viewport) { m_viewport = viewport; }

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* viewport = m_viewport.Get()) return viewport;
    return gameObject().GetComponent<RectTransform>();
}

// Skipped while the system is already rebuilding, so a call made from within a layout pass does
// not start another one inside it.
void ScrollRect::EnsureLayoutHasRebuilt() const {
    if (UiSystem* system = UiSystem::Current(); system && !system->IsRebuildingLayout()) system->UpdateGeometry();
}

// The axis-aligned box, in the view's space, around the content's four world corners, so a rotated
// or scaled content is still enclosed. Without a content or a view the box is empty at the origin.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
    Bounds bounds;
    RectTransform* content = m_content.Get();
    RectTransform* view = ViewRect();
    if (!content || !view) return bounds;
    const auto corners = content->WorldCorners();
    const glm::mat4 toView = view->transform().WorldToLocalMatrix();
    // Starts inside out, so the first corner sets both limits.
    bounds.min = glm::vec2(std::numeric_limits<float>::max());
    bounds.max = glm::vec2(std::numeric_limits<float>::lowest());
    for (const glm::vec3& c : corners) {
        const glm::vec3 p = glm::vec3(toView * glm::vec4(c, 1.0f));
        bounds.min = glm::min(bounds.min, glm::vec2(p));
        bounds.max = glm::max(bounds.max, glm::vec2(p));
    }
    return bounds;
}

// Const because it only refreshes the two mutable boxes; the normalized getters rely on that.
void ScrollRect::UpdateBounds() const {
    RectTransform* view = ViewRect();
    if (!view) return;
    const Rect r = view->GetRect();
    m_viewBounds.min = r.Min();
    m_viewBounds.max = r.Max();
    m_contentBounds = ContentBounds();
    RectTransform* content = m_content.Get();
    if (!content) return;
    // Content smaller than the view fills it, around the content's pivot.
    glm::vec2 size = m_contentBounds.Size();
    glm::vec2 center = m_contentBounds.Center();
    const glm::vec2 pivot = content->Pivot();
    const glm::vec2 excess = m_viewBounds.Size() - size;
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] > 0) {
            // Shifts the centre so that the padding grows away from the pivot. Content from 0 to
            // 100 with pivot 0 in a view 300 wide has an excess of 200: the centre goes from 50 to
            // 150 and the box becomes 0 to 300, its left edge unmoved.
            center[axis] -= excess[axis] * (pivot[axis] - 0.5f);
            size[axis] = m_viewBounds.Size()[axis];
        }
    }
    m_contentBounds.min = center - size * 0.5f;
    m_contentBounds.max = center + size * 0.5f;
}

// Returns the correction to add to a move of delta so that no gap remains between content and
// view; zero means the move fits. The cached boxes must describe the content's present position,
// as delta is counted from there.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset{0.0f};
    if (m_movementType == MovementType::Unrestricted) return offset;
    glm::vec2 min = m_contentBounds.min;
    glm::vec2 max = m_contentBounds.max;
    if (m_horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        const float maxOffset = m_viewBounds.max.x - max.x;
        const float minOffset = m_viewBounds.min.x - min.x;
        // With the view's left edge at 0 and the content's at 20, minOffset is -20, the move back
        // to the edge. The small tolerance keeps rounding errors from counting as a gap.
        if (minOffset < -0.001f) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.x = maxOffset;
        }
    }
    if (m_vertical) {
        min.y += delta.y;
        max.y += delta.y;
        const float maxOffset = m_viewBounds.max.y - max.y;
        const float minOffset = m_viewBounds.min.y - min.y;
        if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        }
    }
    return offset;
}

// Holds the axes that are switched off at their present position, and refreshes the boxes after a
// move so that later reads in the same frame see it.
void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
    RectTransform* content = m_content.Get();
    if (!content) return;
    const glm::vec2 current = content->AnchoredPosition();
    if (!m_horizontal) position.x = current.x;
    if (!m_vertical) position.y = current.y;
    if (position != current) {
        content->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::Left) return;
    // A press stops the glide, even if no drag follows.
    m_velocity = glm::vec2(0.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::Left || !IsActiveAndEnabled()) return;
    RectTransform* content = m_content.Get();
    RectTransform* view = ViewRect();
    if (!content || !view) return;
    UpdateBounds();
    // The cursor is kept in the view's space, not the content's, because the content moves during
    // the drag and would shift its own reference.
    m_pointerStartLocalCursor = glm::vec2(0.0f);
    if (auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, data.position, data.pressEventCamera()))
        m_pointerStartLocalCursor = *local;
    m_contentStartPosition = content->AnchoredPosition();
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!m_dragging || data.button != PointerEventData::InputButton::Left || !IsActiveAndEnabled()) return;
    RectTransform* content = m_content.Get();
    RectTransform* view = ViewRect();
    if (!content || !view) return;
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, data.position, data.pressEventCamera());
    if (!local) return;
    UpdateBounds();
    // Computed from the start of the drag instead of added up event by event, so small errors do
    // not accumulate and a skipped event loses nothing.
    glm::vec2 position = m_contentStartPosition + (*local - m_pointerStartLocalCursor);
    const glm::vec2 offset = CalculateOffset(position - content->AnchoredPosition());
    // This puts the content exactly at the edge, which is all that Clamped needs. Elastic then
    // gives part of the overshoot back: pulled 100 too far, the offset is -100, and about 43 of it
    // returns in a view of 200.
    position += offset;
    if (m_movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, m_viewBounds.Size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, m_viewBounds.Size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::Left) return;
    // The velocity is kept, since LateUpdate continues from it.
    m_dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    RectTransform* content = m_content.Get();
    if (!IsActiveAndEnabled() || !content) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    glm::vec2 delta = data.scrollDelta;
    // Wheel up (positive) moves the content down, showing what is above.
    delta.y *= -1.0f;
    if (m_vertical && !m_horizontal) {
        // A view that scrolls one way takes the stronger wheel axis, so a sideways wheel still
        // moves a vertical list: (3, -1) becomes (0, 3).
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (m_horizontal && !m_vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    glm::vec2 position = content->AnchoredPosition() + delta * m_scrollSensitivity;
    // Elastic views may pass the edge here; the spring in LateUpdate brings them back.
    if (m_movementType == MovementType::Clamped) position += CalculateOffset(position - content->AnchoredPosition());
    SetContentAnchoredPosition(position);
    m_scrolling = true;
}

void ScrollRect::LateUpdate() {
    RectTransform* content = m_content.Get();
    if (!content) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime();
    glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    // While a drag is on, the pointer alone places the content, so neither spring nor glide may
    // run.
    if (dt > 0.0f && !m_dragging && (offset != glm::vec2(0.0f) || m_velocity != glm::vec2(0.0f))) {
        glm::vec2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (m_movementType == MovementType::Elastic && offset[axis] != 0) {
                float speed = m_velocity[axis];
                // A frame with wheel input uses a spring three times slower, so it does not fight
                // the wheel.
                const float smoothTime = m_scrolling ? m_elasticity * 3.0f : m_elasticity;
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, smoothTime,
                                            std::numeric_limits<float>::infinity(), dt);
                // Slow remainders are cut to zero, otherwise the movement would creep on for many
                // frames.
                if (std::fabs(speed) < 1.0f) speed = 0;
                m_velocity[axis] = speed;
            } else if (m_inertia) {
                // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a
                // speed of 1000 is about 367 after half a second and 135 after a full one.
                m_velocity[axis] *= std::pow(m_decelerationRate, dt);
                if (std::fabs(m_velocity[axis]) < 1.0f) m_velocity[axis] = 0;
                position[axis] += m_velocity[axis] * dt;
            } else {
                m_velocity[axis] = 0;
            }
        }
        if (m_movementType == MovementType::Clamped) {
            // The offset from above belongs to the old position, so it is computed again for the
            // new one.
            offset = CalculateOffset(position - content->AnchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (m_dragging && m_inertia && dt > 0.0f) {
        const glm::vec2 newVelocity = (content->AnchoredPosition() - m_prevPosition) / dt;
        // Blends the measured speed in gradually, so one jerky frame does not decide the glide: a
        // frame of 0.02 s weighs 0.2, and frames of 0.1 s or longer replace the old value.
        m_velocity = glm::mix(m_velocity, newVelocity, std::min(dt * 10.0f, 1.0f));
    }
    // Comparing the boxes as well as the position also catches a resized view or content.
    const bool moved = !m_hasPrevData || m_viewBounds.min != m_prevViewBounds.min ||
                       m_viewBounds.max != m_prevViewBounds.max || m_contentBounds.min != m_prevContentBounds.min ||
                       m_contentBounds.max != m_prevContentBounds.max || content->AnchoredPosition() != m_prevPosition;
    if (moved) {
        m_onValueChanged.Invoke(NormalizedPosition());
        // Recorded after the event, so a SetNormalizedPosition call made by a listener counts as
        // already seen.
        UpdatePrevData();
    }
    m_scrolling = false;
}

void ScrollRect::UpdatePrevData() {
    if (RectTransform* content = m_content.Get()) m_prevPosition = content->AnchoredPosition();
    m_prevViewBounds = m_viewBounds;
    m_prevContentBounds = m_contentBounds;
    m_hasPrevData = true;
}

// Forces the change event on the next LateUpdate that has a content, even if nothing moved.
void ScrollRect::OnEnable() { m_hasPrevData = false; }

void ScrollRect::OnDisable() {
    m_dragging = false;
    m_scrolling = false;
    m_velocity = glm::vec2(0.0f);
}

float ScrollRect::HorizontalNormalizedPosition() const {
    UpdateBounds();
    const float hidden = m_contentBounds.Size().x - m_viewBounds.Size().x;
    // Nothing is hidden, so there is no range to divide by; the answer is one end or the other.
    if (hidden <= 0.001f) return m_viewBounds.min.x > m_contentBounds.min.x ? 1.0f : 0.0f;
    // With 300 hidden and the content's left edge 75 beyond the view's, this is 0.25. An elastic
    // overshoot gives values outside 0 to 1.
    return (m_viewBounds.min.x - m_contentBounds.min.x) / hidden;
}

float ScrollRect::VerticalNormalizedPosition() const {
    UpdateBounds();
    const float hidden = m_contentBounds.Size().y - m_viewBounds.Size().y;
    if (hidden <= 0.001f) return m_viewBounds.min.y > m_contentBounds.min.y ? 1.0f : 0.0f;
    return (m_viewBounds.min.y - m_contentBounds.min.y) / hidden;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 value) {
    SetNormalizedPositionOnAxis(value.x, 0);
    SetNormalizedPositionOnAxis(value.y, 1);
}

// The inverse of the normalized getters: 0.25 with 300 hidden puts the content's lower edge 75
// before the view's. The value is not limited to 0 to 1, and a non-finite one is ignored.
void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
    RectTransform* content = m_content.Get();
    if (!content || !std::isfinite(value)) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    const float hidden = m_contentBounds.Size()[axis] - m_viewBounds.Size()[axis];
    const float wantedMin = m_viewBounds.min[axis] - value * hidden;
    const float shift = wantedMin - m_contentBounds.min[axis];
    if (std::fabs(shift) > 0.01f) {
        glm::vec2 position = content->AnchoredPosition();
        position[axis] += shift;
        // Sets the position directly, so it also works on an axis switched off for dragging.
        content->SetAnchoredPosition(position);
        m_velocity[axis] = 0;
        UpdateBounds();
    }
}

}  // namespace engine::ui
