#pragma once
// One library strip: the category's icon with its title, a button to the
// category on the all categories page, and a horizontal scroll view whose
// content holds the strip's ten rows.

#include <functional>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine::ui

namespace tesselka {

class GroupOfPreviews;

// Builds a row under the parent (a row template).
using RowTemplate = std::function<GroupOfPreviews*(engine::GameObject* parent)>;

class CatImages : public engine::Component {
public:
    // Set in the template.
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Text> title;  // the icon's child text
    engine::Ref<engine::ui::RectTransform> parent_GroupPreview;
    engine::Ref<engine::ui::ScrollRect> scrollRect;
    RowTemplate rowTemplate;
    engine::Ref<engine::ui::Button> catButton;
};

}  // namespace tesselka
