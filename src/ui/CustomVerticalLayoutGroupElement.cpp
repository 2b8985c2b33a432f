/*
 * On waking, makes its object the last child of its parent.
 */
#include "src/ui/CustomVerticalLayoutGroupElement.h"

#include "engine/runtime/Transform.h"

namespace tesselka {

void CustomVerticalLayoutGroupElement::Awake() { transform().SetAsLastSibling(); }

}  // namespace tesselka
