#pragma once
// Shows m_content while the watched component is active and enabled, hides
// it otherwise; it acts on changes only, so content that the scene shows
// or hides stays so while the watched component stays active.

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace tesselka {

class ObjectDependsOnEnother : public engine::Component {
public:
    bool prevValue = true;
    engine::Ref<engine::GameObject> m_content;
    engine::Ref<engine::Component> m_targetObject;

    void Update() override;
};

}  // namespace tesselka
