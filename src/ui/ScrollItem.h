#pragma once
// One recycled picture item of a SubScroll: an image that shows whichever
// picture of the row the item currently stands for.

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/ui/Image.h"

namespace tesselka {

class ScrollItem : public engine::Component {
public:
    // Takes the image component of its own object.
    void Init();
    // Shows the sprite (none clears the image).
    void SetImage(std::shared_ptr<engine::Sprite> sprite);

    engine::Ref<engine::ui::Image> image;
};

}  // namespace tesselka
