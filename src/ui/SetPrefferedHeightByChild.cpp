/*
 * Reads the child's height on every update and writes it to the layout element only when it
 * differs from the last height seen, so a steady height causes no repeated writes.
 */
#include "src/ui/SetPrefferedHeightByChild.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace tesselka {

void SetPrefferedHeightByChild::Update() {
    if (!m_childRectTransform) return;
    const float height = m_childRectTransform->GetRect().height;
    if (height == m_size) return;
    m_size = height;
    if (auto* element = gameObject().GetComponent<engine::ui::LayoutElement>()) element->SetPreferredHeight(height);
}

}  // namespace tesselka
