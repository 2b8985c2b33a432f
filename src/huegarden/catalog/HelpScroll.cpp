/*
 * Pages a horizontal scroll view by combining drag events with a per-frame slide. The drag's start
 * position is kept, its end picks the target page from the distance moved, and LateUpdate then
 * steps towards that page until the step reports its end.
 */
#include "src/huegarden/catalog/HelpScroll.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "src/huegarden/catalog/VHScrollRect.h"

namespace huegarden {

int HelpScroll::PageCount() const {
    engine::ui::RectTransform* content = Content();
    return content ? content->gameObject().transform().ChildCount() : 0;
}

void HelpScroll::Show() {
    m_currentPage = 0;
    isSlide = false;
    StopMovement();
    SetHorizontalNormalizedPosition(0);
}

// A new drag cancels a running slide, so the finger and LateUpdate do not both set the position.
void HelpScroll::OnBeginDrag(engine::ui::PointerEventData& data) {
    ScrollRect::OnBeginDrag(data);
    isSlide = false;
    lastHorizontalNormalizedPosition = HorizontalNormalizedPosition();
}

void HelpScroll::OnEndDrag(engine::ui::PointerEventData& data) {
    ScrollRect::OnEndDrag(data);
    m_currentPage =
        VHScrollRect::PageAfterDrag(m_currentPage, PageCount(), HorizontalNormalizedPosition() - lastHorizontalNormalizedPosition);
    isSlide = true;
}

void HelpScroll::LateUpdate() {
    ScrollRect::LateUpdate();
    if (!isSlide) return;
    const int n = PageCount();
    if (n <= 1) {
        isSlide = false;
        return;
    }
    // Leftover scroll velocity is cleared each frame of the slide, as it would pull against the
    // step set next.
    StopMovement();
    bool ended = false;
    SetHorizontalNormalizedPosition(VHScrollRect::SlideStep(HorizontalNormalizedPosition(), m_currentPage, n, ended));
    if (ended) isSlide = false;
}

}  // namespace huegarden
