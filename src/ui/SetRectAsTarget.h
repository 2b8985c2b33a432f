#pragma once
// On the first frame takes the size of the target's rectangle and the
// position of its centre (in the target's own coordinates).

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace engine::ui {
class RectTransform;
}

namespace tesselka {

class SetRectAsTarget : public engine::Component {
public:
    engine::Ref<engine::ui::RectTransform> m_target;  // set in the scene

    void Start() override;
};

}  // namespace tesselka
