#pragma once
// One graphic's feedback while a button is held: what changes on press and
// what the release puts back.

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Object.h"

namespace engine::ui {
class Graphic;
}

namespace tesselka {

enum class ButtonEffectType { Sprite = 0, Color = 1, HighlightColor = 2, OnOff = 3, OffOn = 4 };

struct ButtonEffect {
    engine::Ref<engine::ui::Graphic> element;
    ButtonEffectType buttonEffectType = ButtonEffectType::Color;
    engine::Color defaultColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color activeColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::shared_ptr<engine::Sprite> defaultSprite;
    std::shared_ptr<engine::Sprite> activeSprite;
};

}  // namespace tesselka
