#pragma once
// Colour helpers of the palette and the library windows.

#include "engine/render/Texture2D.h"

namespace engine::ui {
class Graphic;
}

namespace tesselka {

class UIExtents {
public:
    // The graphic keeps its red, green and blue and takes `alpha`.
    static void SetAlpha(engine::ui::Graphic* graphic, float alpha);
    // Whether light text reads better on the colour: its darkness
    // (1 - luma) is at least one half. Alpha is ignored.
    static bool IsDark(const engine::Color& color);
};

}  // namespace tesselka
