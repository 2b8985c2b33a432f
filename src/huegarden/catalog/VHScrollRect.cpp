/*
 * Scrolls nested views along crossing axes and snaps the album pager to whole pages. A child
 * decides at the start of a drag whether it or its parent takes it, and the later drag events
 * follow that choice. When a pager drag ends, the new page's tab is pressed; the slide itself then
 * runs in LateUpdate, one step a frame. Set the role with SetAsParent or SetAsChildren before use,
 * since all the handlers branch on it.
 */
#include "src/huegarden/catalog/VHScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace huegarden {

void VHScrollRect::SetAsParent(SelectionPanelEnum panelEnum_, bool isHorizontal_) {
    isParent = true;
    panelEnum = panelEnum_;
    isHorizontal = isHorizontal_;
    SetHorizontal(isHorizontal);
    SetVertical(!isHorizontal);
}

// The child takes the axis its parent does not use, so the parent's direction must be set first.
// Without a parent it scrolls vertically.
void VHScrollRect::SetAsChildren(SelectionPanelEnum panelEnum_, VHScrollRect* parent) {
    isParent = false;
    panelEnum = panelEnum_;
    scroll_Parent = parent;
    isHorizontal = parent ? !parent->isHorizontal : false;
    SetHorizontal(isHorizontal);
    SetVertical(!isHorizontal);
}

int VHScrollRect::PageCount() const {
    engine::ui::RectTransform* content = Content();
    return content ? content->gameObject().transform().ChildCount() : 0;
}

void VHScrollRect::SlideToPage(VHScrollRect* children, bool slide) {
    if (engine::ui::RectTransform* content = Content(); content && children) {
        const engine::Transform& pages = content->gameObject().transform();
        for (int i = 0; i < pages.ChildCount(); ++i) {
            if (pages.GetChild(i) == &children->gameObject().transform()) {
                m_currentPage = i;
                break;
            }
        }
    }
    // Passing false still selects the page, but leaves the position alone and stops a slide in
    // progress.
    isSlide = slide;
}

int VHScrollRect::PageAfterDrag(int currentPage, int pageCount, float d) {
    // One page or none: nothing to snap between, and the thresholds below
    // would divide by zero.
    if (pageCount <= 1) return 0;
    // Neighbouring pages lie 1 / (pageCount - 1) apart. With 5 pages that is 0.25 and the
    // threshold 0.05: from page 2 a move of 0.06 gives page 3, 0.03 stays on 2, and even 0.6 moves
    // just one page.
    const float fifth = 1.0f / static_cast<float>(pageCount - 1) / 5.0f;
    int page = std::clamp(currentPage, 0, pageCount - 1);
    if (d > 0 && std::fabs(d) >= fifth) {
        page = std::min(page + 1, pageCount - 1);
    } else if (d < 0 && std::fabs(d) >= fifth) {
        page = std::max(page - 1, 0);
    }
    return page;
}

float VHScrollRect::SlideStep(float position, int page, int pageCount, bool& ended) {
    if (pageCount <= 1) {
        ended = true;
        return 0.0f;
    }
    const float span = static_cast<float>(pageCount - 1);
    const float target = static_cast<float>(std::clamp(page, 0, pageCount - 1)) / span;
    const float next = position + (target - position) * kSlideFactor;
    // Ends within a tenth of a page, because steps that shrink by a tenth each time would never
    // quite arrive. From one page away that takes 22 frames, whatever the page count.
    ended = std::fabs(next - target) <= 1.0f / span / 10.0f;
    return ended ? target : next;
}

// Tabs and pages are matched by index, so both contents must hold their children in the same
// order.
void VHScrollRect::PressTab(int index) {
    if (!btnScroll || !btnScroll->Content()) return;
    const engine::Transform& tabs = btnScroll->Content()->gameObject().transform();
    if (index < 0 || index >= tabs.ChildCount()) return;
    if (auto* button = tabs.GetChild(index)->gameObject().GetComponent<engine::ui::Button>()) button->OnClick().Invoke();
}

void VHScrollRect::OnBeginDrag(engine::ui::PointerEventData& data) {
    if (isParent) {
        ScrollRect::OnBeginDrag(data);
        if (IsPager()) {
            // A finger on the pager stops a running slide; the position noted here is what
            // OnEndDrag measures the move from.
            isSlide = false;
            lastHorizontalNormalizedPosition = HorizontalNormalizedPosition();
        }
        isDrag = true;
        return;
    }
    const float dx = std::fabs(data.delta.x), dy = std::fabs(data.delta.y);
    // Decided once for the whole drag. On a horizontal strip a first move of (3, 10) goes to the
    // parent, and so does an exact diagonal.
    isSelf = isHorizontal ? dx > dy : dx < dy;
    if (isSelf || !scroll_Parent) {
        ScrollRect::OnBeginDrag(data);
    } else {
        scroll_Parent->OnBeginDrag(data);
    }
}

void VHScrollRect::OnDrag(engine::ui::PointerEventData& data) {
    if (isParent || isSelf || !scroll_Parent) {
        ScrollRect::OnDrag(data);
    } else {
        scroll_Parent->OnDrag(data);
    }
}

void VHScrollRect::OnEndDrag(engine::ui::PointerEventData& data) {
    if (!isParent) {
        if (isSelf || !scroll_Parent) {
            ScrollRect::OnEndDrag(data);
        } else {
            // The parent that got the begin must also get the end, or its isDrag would stay set
            // and hold back its callback.
            scroll_Parent->OnEndDrag(data);
        }
        return;
    }
    ScrollRect::OnEndDrag(data);
    if (IsPager()) {
        const int n = PageCount();
        m_currentPage = PageAfterDrag(m_currentPage, n, HorizontalNormalizedPosition() - lastHorizontalNormalizedPosition);
        // The tab's press starts the slide, also back to the same page.
        if (n > 0) PressTab(m_currentPage);
    }
    isDrag = false;
}

void VHScrollRect::LateUpdate() {
    ScrollRect::LateUpdate();
    if (!isParent) {
        if (glm::length(Velocity()) < kStopSpeed) StopMovement();
        if (scroll_AlbumChildrenDragEvent) scroll_AlbumChildrenDragEvent(panelEnum);
        return;
    }
    switch (panelEnum) {
        case SelectionPanelEnum::Normal:
            if (isSlide) {
                // The slide owns the position: no glide of the drag's own.
                StopMovement();
                bool ended = false;
                const float p = SlideStep(HorizontalNormalizedPosition(), m_currentPage, PageCount(), ended);
                // A lone page is left where it is; SlideStep has already reported the end.
                if (PageCount() > 1) SetHorizontalNormalizedPosition(p);
                if (ended) isSlide = false;
                if (btnScroll) btnScroll->SetHorizontalNormalizedPosition(HorizontalNormalizedPosition());
                // No callback while sliding, nor on the frame the slide ends; it resumes on the
                // next one.
                return;
            }
            if (isDrag) return;
            break;
        case SelectionPanelEnum::Discover:
            if (isDrag) return;
            break;
        // The themes page has no drag check, so its callback is raised during a drag too.
        case SelectionPanelEnum::Themes:
            break;
    }
    if (scroll_AlbumParentDragEvent) scroll_AlbumParentDragEvent(panelEnum);
}

}  // namespace huegarden
