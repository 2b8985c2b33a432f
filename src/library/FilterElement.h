#pragma once
// One thumbnail of the filter strip: the filter's texture (or the icon of
// no filter), a darkening plane that fades in away from the strip's
// centre, and the size the strip gives it.

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Object.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Graphic;
class LayoutElement;
class RawImage;
}  // namespace engine::ui

namespace tesselka {

class FilterElement : public engine::Component {
public:
    // The side of the centred thumbnail, in canvas units.
    static constexpr float kSize = 150.0f;

    engine::Event<FilterElement*> OnClick;

    // Set in the template.
    engine::Ref<engine::ui::LayoutElement> m_layoutElement;
    engine::Ref<engine::ui::RawImage> m_image;
    engine::Ref<engine::ui::Graphic> m_dark;

    // The entry's place in the filter list; 0 for the empty entry.
    int FilterIndex = 0;

    // Bound to the thumbnail's button.
    void Click();
    // m = min(scale / maxScale, 1): 150 x m wide and high, darkened by 1 - m.
    void Scale(float scale, float maxScale);
};

}  // namespace tesselka
