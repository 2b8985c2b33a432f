/*
 * Runs the banner strip as a small state machine on top of ScrollRect. A drag or the carousel
 * routine only picks m_currentPage and sets isSlide; LateUpdate then moves the strip step by step
 * and lights the page's mark on arrival. isDrag makes LateUpdate stop the carousel and start a
 * fresh one afterwards, so the drag handlers never touch the routine themselves.
 */
#include "src/huegarden/catalog/BannerScroll.h"

#include <random>

#include "engine/runtime/Transform.h"
#include "src/core/base/SystemExtends.h"
#include "src/huegarden/catalog/VHScrollRect.h"

namespace huegarden {

int BannerScroll::PageCount() const {
    engine::ui::RectTransform* content = Content();
    return content ? content->gameObject().transform().ChildCount() : 0;
}

void BannerScroll::Awake() {
    ScrollRect::Awake();
    m_currentPage = 0;
    if (PageCount() > 1) SetHorizontalNormalizedPosition(0);
    // The marks may still be missing here; LateUpdate waits for the first of them.
    if (engine::Transform* marks = transform().Find(kMarkContent)) markContent = &marks->gameObject();
    StartCarousel();
}

void BannerScroll::StartCarousel() {
    StopCarousel();
    carousel = StartRoutine(Carousel());
}

void BannerScroll::StopCarousel() {
    if (carousel.IsRunning()) carousel.Stop();
}

// The page count is read again after each wait, so banners added or removed meanwhile are
// respected. Both ends of the draw are included: with 4 banners it gives 0 to 3.
engine::Routine BannerScroll::Carousel() {
    for (;;) {
        co_await engine::WaitForSeconds(kCarouselSeconds);
        // One banner or none: nothing to draw between (and no range to draw from).
        const int n = PageCount();
        if (n <= 1) continue;
        m_currentPage = std::uniform_int_distribution<int>(0, n - 1)(tesselka::SystemExtends::Rng());
        isSlide = true;
    }
}

// A running slide is dropped, as it would pull the strip away from the finger. The start position
// is kept for OnEndDrag to measure the drag.
void BannerScroll::OnBeginDrag(engine::ui::PointerEventData& data) {
    ScrollRect::OnBeginDrag(data);
    isSlide = false;
    lastHorizontalNormalizedPosition = HorizontalNormalizedPosition();
    isDrag = true;
}

void BannerScroll::OnEndDrag(engine::ui::PointerEventData& data) {
    ScrollRect::OnEndDrag(data);
    m_currentPage =
        VHScrollRect::PageAfterDrag(m_currentPage, PageCount(), HorizontalNormalizedPosition() - lastHorizontalNormalizedPosition);
    isSlide = true;
    isDrag = false;
}

void BannerScroll::LateUpdate() {
    ScrollRect::LateUpdate();
    // The count of 5 s starts again after every drag.
    if (isDrag) StopCarousel();
    else if (!carousel.IsRunning()) StartCarousel();

    if (isSlide) {
        const int n = PageCount();
        if (n <= 1) {
            // Nothing to slide to: the strip stays where it stands.
            isSlide = false;
        } else {
            // The slide owns the position: no glide of the drag's own.
            StopMovement();
            bool ended = false;
            // One step a frame, after the base class has done its own LateUpdate. Until ended is
            // set the old mark stays lit, so LitMark can lag behind CurrentPage.
            SetHorizontalNormalizedPosition(VHScrollRect::SlideStep(HorizontalNormalizedPosition(), m_currentPage, n, ended));
            if (ended) {
                isSlide = false;
                LightMark(m_currentPage);
            }
        }
    }

    // Lights the first mark once, as soon as marks exist; from then on only a finished slide
    // changes them.
    if (!isInitMarkContent && markContent && markContent->transform().ChildCount() > 0) {
        LightMark(m_currentPage);
        isInitMarkContent = true;
    }
}

// A mark's first child is its lit look. All are switched off first, so an index out of range
// leaves none lit.
void BannerScroll::LightMark(int index) {
    if (!markContent) return;
    const engine::Transform& marks = markContent->transform();
    for (int i = 0; i < marks.ChildCount(); ++i) {
        const engine::Transform& mark = *marks.GetChild(i);
        if (mark.ChildCount() > 0) mark.GetChild(0)->gameObject().SetActive(false);
    }
    if (index < 0 || index >= marks.ChildCount()) return;
    const engine::Transform& mark = *marks.GetChild(index);
    if (mark.ChildCount() > 0) mark.GetChild(0)->gameObject().SetActive(true);
}

int BannerScroll::LitMark() const {
    if (!markContent) return -1;
    const engine::Transform& marks = markContent->transform();
    int lit = -1;
    for (int i = 0; i < marks.ChildCount(); ++i) {
        const engine::Transform& mark = *marks.GetChild(i);
        if (mark.ChildCount() == 0 || !mark.GetChild(0)->gameObject().ActiveSelf()) continue;
        if (lit >= 0) return -1;
        lit = i;
    }
    return lit;
}

}  // namespace huegarden
