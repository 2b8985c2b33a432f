/*
 * Pages a content rect along one axis and reports the current element. Reinit must run first,
 * because drag conversion, size lookups and scaling read the elements, layout group and canvas
 * size it collects. A drag moves the content directly; its end starts SnapMovement or, for a
 * horizontal view with DynamicSize, IndexMovement. m_drag stays true from the start of a drag or
 * movement until the movement finishes or Reinit clears it; it blocks new drags and unforced
 * button clicks and picks which index event fires. UpdateScale ends in UpdateImageIndex, so index
 * events repeat even when the index has not changed.
 */
#include "src/ui/PositScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace tesselka {

using engine::ui::PointerEventData;
using engine::ui::RectTransform;

namespace {

// Nearest integer, halves to the even neighbour; bounded so a wild
// position cannot overflow the conversion.
int RoundToEven(float value) {
    // NaN would pass through the clamp, and converting it to int is undefined, so it counts as 0.
    if (!std::isfinite(value)) return 0;
    const float bounded = std::clamp(value, -1.0e9f, 1.0e9f);
    return static_cast<int>(std::nearbyint(bounded));
}

float SignOf(float value) { return value < 0.0f ? -1.0f : 1.0f; }

}  // namespace

int PositScrollRect::Axis() const {
    if (Horizontal()) return 0;
    if (Vertical()) return 1;
    return -1;
}

// Turns a pixel delta into canvas units by its share of the screen: 54 pixels on a 1080-pixel axis
// with m_screenWidth 720 move 36 units. m_screenWidth is 0 until Reinit finds a canvas, so drags
// before that move nothing.
float PositScrollRect::ConvertedDelta(const PointerEventData& data, int axis) const {
    float pixels = 0.0f;
    if (const engine::Camera* camera = engine::Camera::main()) {
        pixels = static_cast<float>(axis == 0 ? camera->pixelWidth() : camera->pixelHeight());
    } else {
        pixels = static_cast<float>(axis == 0 ? engine::Screen::Width() : engine::Screen::Height());
    }
    if (pixels <= 0.0f) return 0.0f;
    const float delta = data.delta[axis] / pixels * m_screenWidth;
    return m_inverted ? -delta : delta;
}

float PositScrollRect::ContentPos(int axis) const {
    const RectTransform* content = Content();
    return content ? content->AnchoredPosition()[axis] : 0.0f;
}

void PositScrollRect::MoveContent(int axis, float amount) {
    RectTransform* content = Content();
    if (!content || axis < 0) return;
    glm::vec2 position = content->AnchoredPosition();
    position[axis] += amount;
    content->SetAnchoredPosition(position);
}

float PositScrollRect::Spacing() const {
    const auto* group = m_contentGroup.Get();
    return group ? group->Spacing() : 0.0f;
}

float PositScrollRect::LeftPadding() const {
    const auto* group = m_contentGroup.Get();
    return group ? static_cast<float>(group->Padding().left) : 0.0f;
}

float PositScrollRect::Width(int i) const {
    if (m_list.empty()) return 0.0f;
    const RectTransform* rect = m_list[std::clamp(i, 0, static_cast<int>(m_list.size()) - 1)].Get();
    return rect ? rect->GetRect().width : 0.0f;
}

float PositScrollRect::Height(int i) const {
    if (m_list.empty()) return 0.0f;
    const RectTransform* rect = m_list[std::clamp(i, 0, static_cast<int>(m_list.size()) - 1)].Get();
    return rect ? rect->GetRect().height : 0.0f;
}

void PositScrollRect::FindParentCanvas() {
    engine::Transform* parent = transform().Parent();
    while (parent) {
        if (auto* canvas = parent->gameObject().GetComponent<engine::ui::Canvas>()) {
            m_canvas = canvas;
            return;
        }
        parent = parent->Parent();
    }
}

// The list and layout group are gathered before SetContentSize, UpdateImageIndex and UpdateScale
// because Width, Height and Spacing read them. m_drag is cleared early, so the refresh at the end
// reports through OnSelectIndex.
void PositScrollRect::Reinit(float /*screenWidth*/, bool withoutPosCorrection) {
    m_list.clear();
    m_listBuilt = true;
    m_drag = false;
    RectTransform* content = Content();
    if (content) {
        for (engine::Transform* child : content->transform().Children()) {
            if (!child->gameObject().ActiveSelf()) continue;
            m_list.emplace_back(child->gameObject().GetComponent<RectTransform>());
        }
        m_contentGroup = content->gameObject().GetComponent<engine::ui::HorizontalOrVerticalLayoutGroup>();
    } else {
        m_contentGroup = nullptr;
    }
    m_rectTransform = gameObject().GetComponent<RectTransform>();
    FindParentCanvas();
    if (const engine::ui::Canvas* canvas = m_canvas.Get()) {
        if (const RectTransform* canvasRect = canvas->GetRectTransform()) {
            const auto rect = canvasRect->GetRect();
            // Holds the canvas extent along the scroll axis, height for a vertical view, as
            // ConvertedDelta needs.
            m_screenWidth = Axis() == 1 ? rect.height : rect.width;
        }
    }
    if (const RectTransform* own = m_rectTransform.Get()) m_rectHeight = own->GetRect().height;
    SetContentSize();
    if (!withoutPosCorrection && content) {
        glm::vec2 position = content->AnchoredPosition();
        position.x = 0.0f;
        content->SetAnchoredPosition(position);
    }
    UpdateImageIndex();
    UpdateScale(true);
}

void PositScrollRect::SetContentSize() {
    RectTransform* content = Content();
    const int axis = Axis();
    if (!content || axis < 0) return;
    const int n = static_cast<int>(m_list.size());
    float total = 0.0f;
    for (int i = 0; i < n; ++i) total += axis == 0 ? Width(i) : Height(i);
    if (n > 1) total += static_cast<float>(n - 1) * Spacing();
    content->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                       total);
    SetEnabled(true);
}

// Picks the element from the content position, then reports it through the event m_drag selects,
// so code ending a movement must clear m_drag before calling this to reach OnSelectIndex.
void PositScrollRect::UpdateImageIndex() {
    const int n = static_cast<int>(m_list.size());
    const float s = Spacing();
    if (n == 0) {
        m_currentElement = -1;
    } else if (Axis() == 0 && DynamicSize) {
        const float x = ContentPos(0);
        // Boundaries lie in the middle of the gaps. Widths 200 and 300 with spacing 20 and no
        // padding put them at 210 and 530, so x = -250 fails the first test, passes the second and
        // selects element 1.
        float boundary = LeftPadding() - s / 2.0f;
        for (int i = 0; i < n; ++i) {
            boundary += Width(i) + s;
            if (x > -boundary) {
                m_currentElement = i;
                break;
            }
        }
        m_currentElement = std::min(m_currentElement, n - 1);
    } else if (Axis() == 0) {
        const float page = Width(0) + s;
        // With a page of 220, x = -430 gives 1.95 and so element 2. The result is not limited to
        // the list: x = 150 gives -1.
        m_currentElement = page != 0.0f ? RoundToEven(-ContentPos(0) / page) : 0;
    } else {
        const float page = Height(0) + s;
        m_currentElement = page != 0.0f ? RoundToEven(ContentPos(1) / page) : 0;
    }
    if (m_drag) {
        OnDragSelectIndex.Invoke(m_currentElement);
    } else {
        OnSelectIndex.Invoke(m_currentElement);
    }
}

void PositScrollRect::UpdateScale(bool all) {
    if (!m_listBuilt) return;
    if (Scale > 1.0f) {
        const int n = static_cast<int>(m_list.size());
        const float s = Spacing();
        const float x = ContentPos(0);
        const float y = ContentPos(1);
        float before = 0.0f;  // the widths and spacings of the elements before i
        for (int i = 0; i < n; ++i) {
            const float width = Width(i);
            const float d = Axis() == 0 ? std::fabs(before + x)
                                        : std::fabs(y - (static_cast<float>(i) * Height(i) + static_cast<float>(i) * s));
            before += width + s;
            // The band reaches one element and gap beyond DistForScale, so an element that has
            // just left the range is still told a scale of 1 instead of keeping an enlarged one.
            if (!all && !(d < DistForScale + width + s)) continue;
            // Falls in a straight line from Scale at distance 0 to 1 at DistForScale: with Scale
            // 1.5, DistForScale 100 and d = 40 it is 1.5 - 0.5 * 0.4 = 1.3. The strict comparison
            // also avoids dividing by a DistForScale of 0.
            const float scale = d < DistForScale ? Scale + (1.0f - Scale) * (d / DistForScale) : 1.0f;
            OnScaleElement.Invoke(i, scale, Scale);
        }
    }
    UpdateImageIndex();
}

void PositScrollRect::OnEnable() {
    UpdateScale(true);
    ScrollRect::OnEnable();
}

// Refused while m_drag is set, so a finger cannot take over a running movement. The start position
// is saved before the first delta so that the swipe distance covers the whole drag.
void PositScrollRect::OnBeginDrag(PointerEventData& data) {
    const int axis = Axis();
    if (m_drag || axis < 0) return;
    m_startDragPos = ContentPos(axis);
    MoveContent(axis, ConvertedDelta(data, axis));
    m_drag = true;
    m_dragAccepted = true;
    m_pointerId = data.pointerId;
    OnDragStart.Invoke();
}

void PositScrollRect::OnDrag(PointerEventData& data) {
    const int axis = Axis();
    if (!m_dragAccepted || data.pointerId != m_pointerId || axis < 0) return;
    MoveContent(axis, ConvertedDelta(data, axis));
    UpdateScale(false);
}

void PositScrollRect::OnEndDrag(PointerEventData& data) {
    const int axis = Axis();
    if (!m_dragAccepted || data.pointerId != m_pointerId || axis < 0) return;
    m_dragAccepted = false;
    // Elements of unequal size have no single page length, so the view glides to the current
    // element; the last delta is not applied and OnSwipe does not fire.
    if (axis == 0 && DynamicSize) {
        MoveToIndex(m_currentElement);
        return;
    }
    MoveContent(axis, ConvertedDelta(data, axis));
    const float diff = ContentPos(axis) - m_startDragPos;
    StartSnap(SwipeTravel(axis, diff));
    OnSwipe.Invoke();
}

// Returns the travel still needed after the drag, which has already moved the content by diff;
// hence page distances have diff subtracted, and a drag under the threshold returns -diff to go
// back to its start.
float PositScrollRect::SwipeTravel(int axis, float diff) const {
    if (diff > -kSwipeThreshold && diff < kSwipeThreshold) return -diff;
    const float n = static_cast<float>(m_list.size());
    const float s = Spacing();
    const float gaps = n > 1.0f ? s * (n - 1.0f) : 0.0f;
    if (axis == 0) {
        const float x = ContentPos(0);
        const float wc = Width(m_currentElement);
        const float w0 = Width(0);
        const float page = wc + s;
        const float own = m_rectTransform ? m_rectTransform->GetRect().width : 0.0f;
        if (diff >= kSwipeThreshold) {
            if (x > 0.0f) return -x;
            const int k = std::max(1, page != 0.0f ? RoundToEven(diff / page) : 1);
            // With pages of 220, a drag of 350 rounds to 2 pages and leaves 440 - 350 = 90 to
            // travel. A drag shorter than half a page still turns one.
            return static_cast<float>(k) * (w0 + s) - diff;
        }
        if (x - own < -w0 * n - gaps) return -(w0 + s) * std::max(0.0f, n - 1.0f) - x;
        const int k = std::max(1, page != 0.0f ? RoundToEven(-diff / page) : 1);
        return -static_cast<float>(k) * page - diff;
    }
    const float y = ContentPos(1);
    const float hc = Height(m_currentElement);
    // Vertical swipes turn one page however long the drag; near the end the content's bottom is
    // lined up with the view's bottom.
    if (diff >= kSwipeThreshold) {
        if (y + m_rectHeight > hc * n + gaps) {
            const float contentHeight = Content() ? Content()->GetRect().height : 0.0f;
            return contentHeight - m_rectHeight - y;
        }
        return (hc + s) - diff;
    }
    if (y - m_rectHeight < 0.0f) return -y;
    return -(hc + s) - diff;
}

void PositScrollRect::StartSnap(float travel) { TrackMovement(StartRoutine(SnapMovement(travel))); }

void PositScrollRect::TrackMovement(engine::RoutineHandle movement) {
    std::erase_if(m_movements, [](const engine::RoutineHandle& m) { return !m.IsRunning(); });
    if (movement.IsRunning()) m_movements.push_back(std::move(movement));
}

bool PositScrollRect::MovementRunning() const {
    return std::any_of(m_movements.begin(), m_movements.end(),
                       [](const engine::RoutineHandle& m) { return m.IsRunning(); });
}

// Spends the travel at Speed and cuts the last step to what remains, so it does not overshoot: 90
// units at 5000 per second and 60 frames per second take steps of 83.3 and then 6.7.
engine::Routine PositScrollRect::SnapMovement(float travel) {
    const int axis = Axis();
    m_drag = true;
    const bool positive = travel >= 0.0f;
    float remaining = travel;
    for (;;) {
        // A speed of zero or less would never arrive; such a view jumps.
        const float reach = Speed > 0.0f ? Speed * engine::Time::deltaTime() : std::fabs(remaining);
        const float step = std::min(reach, std::fabs(remaining)) * SignOf(remaining);
        MoveContent(axis, step);
        remaining -= step;
        if (positive ? remaining <= 0.0f : remaining >= 0.0f) {
            co_await engine::NextFrame{};
            // Clearing m_drag first makes the refresh report through OnSelectIndex; SetIndex then
            // puts a fixed-size page exactly in place, removing any rounding left by the steps.
            m_drag = false;
            UpdateImageIndex();
            SetIndex(m_currentElement);
            UpdateScale(false);
            co_return;
        }
        UpdateScale(false);
        co_await engine::NextFrame{};
    }
}

void PositScrollRect::MoveToIndex(int index) {
    if (index < 0 || index >= static_cast<int>(m_list.size())) {
        // No element to glide to (an empty list after a dynamic-size drag):
        // the move is over at once, or the view would count as moving and
        // turn every later drag away.
        if (!m_dragAccepted && !MovementRunning()) m_drag = false;
        return;
    }
    if (Axis() == 0) TrackMovement(StartRoutine(IndexMovement(index)));
    UpdateScale(true);
}

engine::Routine PositScrollRect::IndexMovement(int index) {
    m_drag = true;
    for (;;) {
        if (index >= static_cast<int>(m_list.size())) break;  // the list was rebuilt meanwhile
        const float s = Spacing();
        float target = 0.0f;
        // The target is worked out anew every frame, so it follows elements whose size changes:
        // widths 200 and 300 with spacing 20 put element 2 at -540.
        for (int k = 0; k < index; ++k) target -= Width(k) + s;
        const float delta = target - ContentPos(0);
        // Capping the frame time limits one step after a hitch to 250 units at Speed 5000.
        const float dt = std::min(0.05f, engine::Time::deltaTime());
        const float reach = Speed > 0.0f ? std::fabs(Speed * dt) : std::fabs(delta);
        const float step = std::min(std::fabs(delta), reach) * SignOf(delta);
        MoveContent(0, step);
        UpdateScale(false);
        if (std::fabs(step) < 1.0f) break;
        co_await engine::NextFrame{};
    }
    m_drag = false;
}

// Jumps for fixed sizes and hands dynamic ones to MoveToIndex. Index 2 with size 200 and spacing
// 20 puts x at -440 or y at 440. An index outside the list changes nothing and fires no event.
void PositScrollRect::SetIndex(int index) {
    const int n = static_cast<int>(m_list.size());
    if (index < 0 || index >= n) return;
    if (DynamicSize) {
        MoveToIndex(index);
        return;
    }
    RectTransform* content = Content();
    const int axis = Axis();
    if (content && axis >= 0) {
        glm::vec2 position = content->AnchoredPosition();
        if (axis == 0) {
            position.x = -static_cast<float>(index) * (Width(0) + Spacing());
        } else {
            position.y = static_cast<float>(index) * (Height(0) + Spacing());
        }
        content->SetAnchoredPosition(position);
    }
    UpdateImageIndex();
    UpdateScale(true);
}

// Clicks during a drag or movement are refused; force starts another snap on top of a running one.
// OnNavigationButtonClick also fires on the first element, where nothing moves.
void PositScrollRect::PrevButtonClick(bool force) {
    if (m_drag && !force) return;
    const int axis = Axis();
    if (axis >= 0 && m_currentElement > 0) {
        const float s = Spacing();
        StartSnap(axis == 0 ? Width(m_currentElement - 1) + s : -(Height(m_currentElement - 1) + s));
        OnDragStart.Invoke();
    }
    OnNavigationButtonClick.Invoke();
}

void PositScrollRect::NextButtonClick(bool force) {
    if (m_drag && !force) return;
    const int axis = Axis();
    const float n = static_cast<float>(m_list.size());
    const float s = Spacing();
    const float gaps = n > 1.0f ? s * (n - 1.0f) : 0.0f;
    if (axis == 0) {
        const float own = m_rectTransform ? m_rectTransform->GetRect().width : 0.0f;
        const float wc = Width(m_currentElement);
        // Steps only if more than 5 units of content lie beyond the view, taking every element to
        // be as wide as the current one. Three pages of 200 with spacing 20 total 640: in a view
        // 200 wide, x = 0 gives -205 and steps, while x = -440 gives -645 and does not.
        if (ContentPos(0) - own - 5.0f > -wc * n - gaps) {
            StartSnap(-(wc + s));
            OnDragStart.Invoke();
        }
    } else if (axis == 1) {
        const float hc = Height(m_currentElement);
        if (-ContentPos(1) - m_rectHeight - 5.0f > -hc * n - gaps) {
            StartSnap(hc + s);
            OnDragStart.Invoke();
        }
    }
    OnNavigationButtonClick.Invoke();
}

void PositScrollRect::PublicSetDirty() {
    if (auto* own = gameObject().GetComponent<RectTransform>()) engine::ui::LayoutRebuilder::MarkLayoutForRebuild(own);
}

}  // namespace tesselka
