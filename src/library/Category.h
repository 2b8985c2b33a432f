#pragma once
// One category of the library: the theme it collects, its icons (set in
// the scene) and, after each sort, its pictures in catalog order.

#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "src/core/catalog/ImageInfo.h"
#include "src/core/catalog/ImageTheme.h"

namespace tesselka {

struct Category {
    ImageTheme name = ImageTheme::Other;
    std::shared_ptr<engine::Sprite> iconOn;
    std::shared_ptr<engine::Sprite> iconOff;
    int num = 0;    // pictures
    int index = 0;  // place in the category array
    std::vector<ImageInfo> imageInfos;
};

}  // namespace tesselka
