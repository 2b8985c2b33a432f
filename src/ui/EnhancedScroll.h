#pragma once
// A scroll view whose drag handlers pass straight to the toolkit's own: it
// behaves exactly as the toolkit's scroll view, and is the place for
// screens to hook drag handling later without changing their scenes.

#include "engine/ui/ScrollRect.h"

namespace tesselka {

class EnhancedScroll : public engine::ui::ScrollRect {
public:
    void OnBeginDrag(engine::ui::PointerEventData& data) override { ScrollRect::OnBeginDrag(data); }
    void OnDrag(engine::ui::PointerEventData& data) override { ScrollRect::OnDrag(data); }
    void OnEndDrag(engine::ui::PointerEventData& data) override { ScrollRect::OnEndDrag(data); }
};

}  // namespace tesselka
