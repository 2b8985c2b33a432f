#pragma once
// Keeps the layout element's preferred height at the height of a child.

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace engine::ui {
class RectTransform;
}

namespace tesselka {

class SetPrefferedHeightByChild : public engine::Component {
public:
    engine::Ref<engine::ui::RectTransform> m_childRectTransform;  // set in the scene

    void Update() override;

private:
    float m_size = 0.0f;
};

}  // namespace tesselka
