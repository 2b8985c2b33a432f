#pragma once
// A scroll view that moves its content one element (a page) at a time.
// The content follows the finger during a drag; at the end of the drag it
// glides to a page chosen by a swipe threshold of 100 canvas units and by
// how many pages the drag covered. Buttons step one page back or forward,
// SetIndex jumps and MoveToIndex glides to a page. Elements near the
// current position can be scaled up (the owner applies the scale it is
// told), and index events tell the owner which page is current.
//
// The drag handlers replace the base view's entirely; the base keeps its
// content, axis flags, wheel scrolling and after-update step.

#include <vector>

#include "engine/runtime/Event.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/ScrollRect.h"

namespace tesselka {

class PositScrollRect : public engine::ui::ScrollRect {
public:
    // Canvas units a drag must cover to count as a swipe.
    static constexpr float kSwipeThreshold = 100.0f;

    // The pages run free in the base view: it must not pull the content back
    // against the snap (an elastic base drags the last page of a view wider
    // than a page back to the content's edge).
    PositScrollRect() { SetMovementType(MovementType::Unrestricted); }

    float Speed = 5000.0f;  // canvas units per second, every animated movement
    float DistForScale = 100.0f;
    float Scale = 1.0f;  // 1 or less: no scaling
    bool DynamicSize = false;

    engine::Event<> OnDragStart;
    engine::Event<int> OnSelectIndex;
    engine::Event<int> OnDragSelectIndex;
    engine::Event<int, float, float> OnScaleElement;  // element, its scale, Scale
    engine::Event<> OnSwipe;
    engine::Event<> OnNavigationButtonClick;

    // Rebuilds the element list from the content's active children; owners
    // call it after filling the content. The first argument is unused.
    void Reinit(float screenWidth = 0.0f, bool withoutPosCorrection = false);
    void SetContentSize();
    void SetIndex(int index);
    // Glides to an element; with no such element nothing moves, and a drag
    // that ended here ends its move (unless another movement still runs).
    void MoveToIndex(int index);
    void PrevButtonClick(bool force = false);
    void NextButtonClick(bool force = false);
    void PublicSetDirty();

    bool Moving() const { return m_drag; }
    bool NextAvailable() const { return m_currentElement < static_cast<int>(m_list.size()) - 1; }
    bool PrevAvailable() const { return m_currentElement > 0; }
    bool Inverted() const { return m_inverted; }
    void SetInverted(bool value) { m_inverted = value; }
    int CurrentIndex() const { return m_currentElement; }
    int ElementCount() const { return static_cast<int>(m_list.size()); }

    void OnEnable() override;
    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;

private:
    // 0 horizontal, 1 vertical, -1 neither flag set.
    int Axis() const;
    float ConvertedDelta(const engine::ui::PointerEventData& data, int axis) const;
    float ContentPos(int axis) const;
    void MoveContent(int axis, float amount);
    float Spacing() const;
    float LeftPadding() const;
    // Sizes of element i; an index outside the list reads the nearest
    // element, and an empty list reads 0.
    float Width(int i) const;
    float Height(int i) const;
    float SwipeTravel(int axis, float diff) const;

    void UpdateImageIndex();
    void UpdateScale(bool all);
    void FindParentCanvas();
    void StartSnap(float travel);
    // Keeps the handle of a movement that started, so a move that has nothing
    // to do can tell whether another one still runs.
    void TrackMovement(engine::RoutineHandle movement);
    bool MovementRunning() const;
    engine::Routine SnapMovement(float travel);
    engine::Routine IndexMovement(int index);

    engine::Ref<engine::ui::RectTransform> m_rectTransform;
    std::vector<engine::Ref<engine::ui::RectTransform>> m_list;
    bool m_listBuilt = false;
    int m_currentElement = -1;
    engine::Ref<engine::ui::HorizontalOrVerticalLayoutGroup> m_contentGroup;
    bool m_drag = false;
    // The accepted drag in progress (a drag begun while moving is not).
    bool m_dragAccepted = false;
    int m_pointerId = -1;
    engine::Ref<engine::ui::Canvas> m_canvas;
    float m_screenWidth = 0.0f;
    float m_rectHeight = 0.0f;
    float m_startDragPos = 0.0f;
    bool m_inverted = false;
    std::vector<engine::RoutineHandle> m_movements;
};

}  // namespace tesselka
