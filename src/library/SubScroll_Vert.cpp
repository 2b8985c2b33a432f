/*
 * Decides which page a horizontal drag ends on. OnBeginDrag records the pager's position, and
 * EndDrag compares it with the final one and presses that page's category button, so the begin
 * call must come first. The page arithmetic is in two functions without state.
 */
#include "src/library/SubScroll_Vert.h"

#include <algorithm>
#include <cmath>

#include "src/library/AllCatWindow.h"

namespace tesselka {

int PageAt(float position, int pages) {
    // A position that is not finite has no valid conversion to int, so it counts as page 0.
    if (pages <= 1 || !std::isfinite(position)) return 0;
    // With 4 pages, 0.5 gives page 2, while 1.0 gives 4 and is clamped to 3.
    return std::clamp(static_cast<int>(position * static_cast<float>(pages)), 0, pages - 1);
}

int SnapPage(float from, float to, int pages) {
    if (pages <= 1) return 0;
    const int start = PageAt(from, pages);
    int page = PageAt(to, pages);
    const float moved = to - from;
    // With 5 pages the stops are 0.25 apart, so the threshold is 0.05. A drag from 0.25 to 0.31
    // starts on page 1 and turns to page 2, though PageAt(0.31) is still 1.
    const float threshold = (1.0f / static_cast<float>(pages - 1)) / 5.0f;
    // A drag of exactly a fifth of a page counts, whatever the rounding of
    // the positions it was measured from.
    constexpr float kRounding = 1e-6f;
    if (std::fabs(moved) >= threshold - kRounding) {
        // Counted from the starting page, so even a long drag turns just one page.
        if (moved > 0.0f) page = std::min(start + 1, pages - 1);
        if (moved < 0.0f) page = std::max(start - 1, 0);
    }
    return page;
}

void SubScroll_Vert::OnBeginDrag(engine::ui::PointerEventData& data) {
    SubScroll::OnBeginDrag(data);
    AllCatWindow* window = AllCatWindow::instance;
    const engine::ui::ScrollRect* pager = scrollParent.Get();
    if (!pager) return;
    lastHorizontalNormalizedPosition = pager->HorizontalNormalizedPosition();
    lastPage = PageAt(lastHorizontalNormalizedPosition, window ? window->PageCount() : 1);
}

void SubScroll_Vert::EndDrag() {
    AllCatWindow* window = AllCatWindow::instance;
    const engine::ui::ScrollRect* pager = scrollParent.Get();
    if (!window || !pager) return;
    const int pages = window->PageCount();
    const float position = pager->HorizontalNormalizedPosition();
    CurrentPage = SnapPage(lastHorizontalNormalizedPosition, position, pages);
    window->PressCategoryButton(CurrentPage);
}

}  // namespace tesselka
