#pragma once
// One page of the all categories pager: a vertical list that hands
// horizontal drags to the pager and, when such a drag ends, snaps the
// pager to a whole page. A drag of a fifth of a page or more turns one
// page in its direction; a shorter one settles on the page under the
// pager's position.

#include "engine/ui/PointerEventData.h"
#include "src/ui/SubScroll.h"

namespace tesselka {

// The page under a pager position (0..1) of `pages` pages.
int PageAt(float position, int pages);
// Where a horizontal drag from position `from` to `to` ends.
int SnapPage(float from, float to, int pages);

class SubScroll_Vert : public SubScroll {
public:
    int CurrentPage = 0;
    int lastPage = 0;
    float lastHorizontalNormalizedPosition = 0.0f;

    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void EndDrag() override;
};

}  // namespace tesselka
