#pragma once
// The tab button of one library page: its icon and label show an active
// or an inactive look.

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace tesselka {

class LibraryTabButton : public engine::Component {
public:
    // Set in the scene. The icon takes the active or inactive sprite and is
    // tinted like the label.
    engine::Ref<engine::ui::Image> m_image;
    std::shared_ptr<engine::Sprite> m_activeSprite;
    std::shared_ptr<engine::Sprite> m_nonactiveSprite;
    engine::Ref<engine::ui::Text> m_text;
    engine::Color m_activeColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color m_nonactiveColor{1.0f, 1.0f, 1.0f, 1.0f};

    void SetHighlighted(bool highlighted);
    bool Highlighted() const { return m_highlighted; }

private:
    bool m_highlighted = false;
};

}  // namespace tesselka
