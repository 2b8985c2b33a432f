#pragma once
// A button's two looks, a stored asset under "SelectionPrefabs/BtnImagesAsset"
// keyed by its button name: the selected (on) and the plain (off) picture
// and text colour.

#include <memory>
#include <string>

#include "engine/render/Texture2D.h"
#include "engine/render/Sprite.h"

namespace huegarden {

struct BtnImagesAsset {
    static constexpr const char* kFolder = "SelectionPrefabs/BtnImagesAsset";

    std::string btnPrimaryKey;
    std::string btnName;
    std::shared_ptr<engine::Sprite> sprite_on;
    std::shared_ptr<engine::Sprite> sprite_off;
    engine::Color32 textColor_on{255, 255, 255, 255};
    engine::Color32 textColor_off{0, 0, 0, 255};
};

}  // namespace huegarden
