#pragma once
// The catalog's banner strip: a horizontal scroll view of one banner a
// page that pages like a carousel. A drag of a fifth of a banner or more
// moves one banner on, a shorter one slides back, never past the first or
// last; the strip then slides to its banner (a tenth of the way each frame)
// and the row of page marks under "markcontent" lights that banner's mark.
// Every 5 s without a drag the strip slides to a banner drawn at random
// (possibly the same one); a drag stops the count, and it starts again
// when the drag ends.
//
// With one banner or none there is nothing to page between: the strip
// stays at its start, nothing slides or snaps and the carousel draws
// nothing.

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/ScrollRect.h"

namespace huegarden {

class BannerScroll : public engine::ui::ScrollRect {
public:
    static constexpr float kCarouselSeconds = 5.0f;
    static constexpr const char* kMarkContent = "markcontent";

    void Awake() override;
    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;
    void LateUpdate() override;

    int CurrentPage() const { return m_currentPage; }
    void SetCurrentPage(int page) { m_currentPage = page; }
    // The banners: the children of the content.
    int PageCount() const;
    bool IsSliding() const { return isSlide; }
    bool IsDragged() const { return isDrag; }
    bool IsCarouselRunning() const { return carousel.IsRunning(); }
    engine::GameObject* MarkContent() const { return markContent.Get(); }
    // The index of the one lit page mark, or -1 when none (or several) is lit.
    int LitMark() const;

private:
    engine::Routine Carousel();
    void StartCarousel();
    void StopCarousel();
    void LightMark(int index);

    bool isSlide = false;
    bool isDrag = false;
    float lastHorizontalNormalizedPosition = 0;
    int m_currentPage = 0;
    engine::Ref<engine::GameObject> markContent;
    bool isInitMarkContent = false;
    engine::RoutineHandle carousel;
};

}  // namespace huegarden
