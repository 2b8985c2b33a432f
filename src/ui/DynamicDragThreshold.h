#pragma once
// Scales the drag threshold of the event system on the same object by the
// screen's density when created, so a drag needs the same finger travel on
// dense and sparse screens.

#include "engine/runtime/Component.h"

namespace tesselka {

class DynamicDragThreshold : public engine::Component {
public:
    // The dots per inch at which the threshold stays as set.
    static constexpr float kBaselineDpi = 160.0f;

    void Awake() override;
};

}  // namespace tesselka
