/*
 * Polls the watched component each frame and switches the content on a change; a missing target
 * counts as inactive.
 */
#include "src/ui/ObjectDependsOnEnother.h"

#include "engine/runtime/GameObject.h"

namespace tesselka {

void ObjectDependsOnEnother::Update() {
    const bool active = m_targetObject && m_targetObject->IsActiveAndEnabled();
    if (active == prevValue) return;
    prevValue = active;
    if (m_content) m_content->SetActive(active);
}

}  // namespace tesselka
