#pragma once
// A scroll view that keeps horizontal drags and passes every other drag,
// whole, to the parent scroll view set in the scene. A drag is routed by
// its first movement; an exactly diagonal one counts as not horizontal.

#include "engine/runtime/Object.h"
#include "engine/ui/ScrollRect.h"

namespace tesselka {

class VHScrollRect : public engine::ui::ScrollRect {
public:
    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;

    engine::Ref<engine::ui::ScrollRect> parentScroll;
    bool isHorizontalMove = false;
};

}  // namespace tesselka
