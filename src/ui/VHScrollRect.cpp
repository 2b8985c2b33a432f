/*
 * Routes each drag either to this view's own scrolling or to the parent's. The choice made in
 * OnBeginDrag is kept for the later calls, so one view gets the whole sequence; without a parent,
 * a drag that isn't horizontal is dropped.
 */
#include "src/ui/VHScrollRect.h"

#include <cmath>

namespace tesselka {

using engine::ui::PointerEventData;

void VHScrollRect::OnBeginDrag(PointerEventData& data) {
    // A delta of (5, -3) is horizontal; (3, -5) goes to the parent.
    isHorizontalMove = std::fabs(data.delta.x) > std::fabs(data.delta.y);
    if (isHorizontalMove) {
        ScrollRect::OnBeginDrag(data);
    } else if (engine::ui::ScrollRect* parent = parentScroll.Get()) {
        parent->OnBeginDrag(data);
    }
}

void VHScrollRect::OnDrag(PointerEventData& data) {
    if (isHorizontalMove) {
        ScrollRect::OnDrag(data);
    } else if (engine::ui::ScrollRect* parent = parentScroll.Get()) {
        parent->OnDrag(data);
    }
}

void VHScrollRect::OnEndDrag(PointerEventData& data) {
    if (isHorizontalMove) {
        ScrollRect::OnEndDrag(data);
    } else if (engine::ui::ScrollRect* parent = parentScroll.Get()) {
        parent->OnEndDrag(data);
    }
}

}  // namespace tesselka
