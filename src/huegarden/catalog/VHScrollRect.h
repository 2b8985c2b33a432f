#pragma once
// The catalog's nesting scroll view. A parent is a page (the album pager,
// the themes page, the discover page); a child is a strip or an album page
// inside a parent and scrolls along the other axis. A drag that starts
// across a child's axis belongs to the parent, so a mostly vertical drag on
// a horizontal strip scrolls the page around it.
//
// The album pager snaps: a drag of a fifth of a page or more moves one page
// on, a shorter one slides back, never past the first or last page; the
// pager then slides to its page (a tenth of the way each frame) and the tab
// strip follows. With a single page (or none) there is nothing to snap
// between: the page stays 0 and a slide ends at once.
//
// After every frame's updates a parent raises its callback (the catalog's
// visibility pass of the page) unless it is dragged or sliding, and a child
// raises its own (its album's pass) after stopping a flick slower than 888
// units per second.

#include <functional>

#include "engine/runtime/Object.h"
#include "engine/ui/ScrollRect.h"
#include "src/huegarden/catalog/CatalogTypes.h"

namespace huegarden {

class VHScrollRect : public engine::ui::ScrollRect {
public:
    using DragEvent = std::function<void(SelectionPanelEnum)>;
    static constexpr float kStopSpeed = 888.0f;
    static constexpr float kSlideFactor = 0.1f;

    void SetAsParent(SelectionPanelEnum panelEnum, bool isHorizontal);
    void SetAsChildren(SelectionPanelEnum panelEnum, VHScrollRect* parent);
    void InjectScroll_ParentDragEvent(DragEvent callback) { scroll_AlbumParentDragEvent = std::move(callback); }
    void InjectScroll_ChildrenDragEvent(DragEvent callback) { scroll_AlbumChildrenDragEvent = std::move(callback); }
    void SetBtn_Scroll(engine::ui::ScrollRect* tabs) { btnScroll = tabs; }
    // The page of `children` among the pager content's children (unchanged
    // when it is not one), then the pager slides to it.
    void SlideToPage(VHScrollRect* children, bool slide);

    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void LateUpdate() override;

    int CurrentPage() const { return m_currentPage; }
    void SetCurrentPage(int page) { m_currentPage = page; }
    int PageCount() const;
    bool IsParent() const { return isParent; }
    bool IsSliding() const { return isSlide; }
    bool IsDragged() const { return isDrag; }
    bool IsSelf() const { return isSelf; }
    SelectionPanelEnum PanelEnum() const { return panelEnum; }
    VHScrollRect* Parent() const { return scroll_Parent.Get(); }

    // The page a drag end leaves the pager on: d is the horizontal position
    // moved since the drag began (0 to 1 over the whole pager).
    static int PageAfterDrag(int currentPage, int pageCount, float d);
    // One frame of the slide to a page: the new position, and whether the
    // slide ended (it then stands on the page exactly).
    static float SlideStep(float position, int page, int pageCount, bool& ended);

private:
    bool IsPager() const { return isParent && panelEnum == SelectionPanelEnum::Normal; }
    void PressTab(int index);

    SelectionPanelEnum panelEnum = SelectionPanelEnum::Normal;
    bool isParent = false;
    DragEvent scroll_AlbumParentDragEvent;
    bool isDrag = false;
    bool isSlide = false;
    float lastHorizontalNormalizedPosition = 0;
    int m_currentPage = 0;
    engine::Ref<engine::ui::ScrollRect> btnScroll;
    bool isHorizontal = false;
    engine::Ref<VHScrollRect> scroll_Parent;
    DragEvent scroll_AlbumChildrenDragEvent;
    bool isSelf = false;
};

}  // namespace huegarden
