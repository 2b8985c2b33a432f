/*
 * Init stores the object's image component and SetImage passes sprites on to it; while no image is
 * held, SetImage does nothing.
 */
#include "src/ui/ScrollItem.h"

#include <utility>

#include "engine/runtime/GameObject.h"

namespace tesselka {

void ScrollItem::Init() { image = gameObject().GetComponent<engine::ui::Image>(); }

void ScrollItem::SetImage(std::shared_ptr<engine::Sprite> sprite) {
    if (engine::ui::Image* target = image.Get()) target->SetSprite(std::move(sprite));
}

}  // namespace tesselka
