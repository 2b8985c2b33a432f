/*
 * Announces a changed layout element twice: as a UI change, and as a layout request for its
 * rectangle.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void LayoutElement::SetDirty() {
    MarkUiChanged();
    if (auto* rect = gameObject().GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(rect);
}

}  // namespace engine::ui
