#pragma once
// A help strip: a horizontal scroll view of one page a child that pages as
// the banner strip does (a drag of a fifth of a page moves one page on,
// then a slide to it), without its carousel and marks. Show puts it back
// on its first page at once. With one page or none nothing slides.

#include "engine/ui/ScrollRect.h"

namespace huegarden {

class HelpScroll : public engine::ui::ScrollRect {
public:
    // Back to the first page at once.
    void Show();

    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;
    void LateUpdate() override;

    int CurrentPage() const { return m_currentPage; }
    void SetCurrentPage(int page) { m_currentPage = page; }
    int PageCount() const;
    bool IsSliding() const { return isSlide; }

private:
    bool isSlide = false;
    float lastHorizontalNormalizedPosition = 0;
    int m_currentPage = 0;
};

}  // namespace huegarden
