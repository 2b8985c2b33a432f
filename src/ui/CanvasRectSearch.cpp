/*
 * Climbs from the given object through its parents and stops at the first canvas, so with nested
 * canvases the innermost one supplies the rectangle.
 */
#include "src/ui/CanvasRectSearch.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace tesselka {

engine::ui::RectTransform* FindCanvasRect(engine::GameObject& start) {
    for (engine::Transform* t = &start.transform(); t; t = t->Parent()) {
        if (t->gameObject().GetComponent<engine::ui::Canvas>()) return engine::ui::RectTransform::Of(t->gameObject());
    }
    return nullptr;
}

}  // namespace tesselka
