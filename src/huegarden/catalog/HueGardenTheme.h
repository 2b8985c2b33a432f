#pragma once
// The look of the HueGarden screens by role (warm background, coral
// primary, the currency blue), and the rounded shapes its cells and buttons
// are drawn with. Templates ask for a role here instead of holding colours
// or sizes of their own. Sizes are at the canvas reference resolution
// (1080 x 1920).

#include <memory>

#include "engine/render/Sprite.h"
#include "src/ui/UiTheme.h"

namespace huegarden {

struct HueGardenTheme : tesselka::UiTheme {
    engine::Color currency;  // diamonds and hints

    static const HueGardenTheme& Get();

    // A white rounded rectangle to nine-slice and tint (an Image of type
    // Sliced), its corners of the given radius in canvas units, with a one
    // pixel soft edge; one shared sprite per radius.
    static std::shared_ptr<engine::Sprite> RoundedSprite(int radius);
    // The same shape inset by a clear margin on the left and right, so a
    // full-width row draws (and masks) a card within the page's margins.
    static std::shared_ptr<engine::Sprite> RoundedSprite(int radius, int marginX);
    // The rounded shape of an object of a fixed size as one stretched
    // picture, for an Image of type Simple that is also a Mask (a mask
    // takes its graphic's texture stretched over its rectangle, so a
    // nine-sliced shape would mask as an ellipse). Its corners match
    // RoundedSprite(radius, marginX) on that size.
    static std::shared_ptr<engine::Sprite> MaskSprite(glm::vec2 size, int radius, int marginX = 0);
    // A white disc to tint, for dots and the spinner.
    static std::shared_ptr<engine::Sprite> DiscSprite();
};

}  // namespace huegarden
