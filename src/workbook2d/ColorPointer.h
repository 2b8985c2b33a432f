#pragma once
// The frame around the palette's selected cell. It moves into the cell it
// frames, so it follows the cell through page swipes.

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "src/workbook2d/ColorImage.h"

namespace engine::ui {
class Image;
}

namespace tesselka {

class ColorPointer : public engine::Component {
public:
    // Set in the template.
    engine::Ref<engine::ui::Image> m_image;
    engine::Ref<engine::GameObject> m_iphoneXAngle;  // a corner decoration, kept hidden

    // Unselects the cell framed before, selects the new one and covers it
    // (showing the frame, hidden until a first cell is chosen). The corner
    // is not used.
    void UpdateColor(ColorImage& cell, SpecialColorPosition corner);

    ColorImage* Selected() const { return m_colorImage.Get(); }

private:
    engine::Ref<ColorImage> m_colorImage;
};

}  // namespace tesselka
