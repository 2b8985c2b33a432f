#pragma once
// The look of the Tesselka screens by role: colours, corner radii, font
// sizes and the spacing unit. Templates and widgets ask the current theme
// for a role instead of holding colours or sizes of their own, so every
// screen shows the same role in the same colour. Sizes are at the canvas
// reference resolution (UiTemplates::kReferenceWidth x kReferenceHeight).

#include <cstdint>

#include "engine/render/Texture2D.h"

namespace tesselka {

struct UiTheme {
    // Colours.
    engine::Color background;     // behind everything on a screen
    engine::Color surface;        // cards, dialogs, sheets
    engine::Color primary;        // the main button, the selected tab, links
    engine::Color onPrimary;      // text on primary
    engine::Color secondary;      // the second button
    engine::Color text;           // text on background, surface and secondary
    engine::Color textSecondary;  // captions and hints
    engine::Color danger;         // delete, cancel
    engine::Color success;        // the completed mark
    engine::Color shade;          // over the screen behind a dialog or sheet

    // Corner radii.
    float tileRadius = 0;    // picture tiles and buttons
    float dialogRadius = 0;  // dialogs and sheets

    // Font sizes.
    int titleSize = 0;
    int bodySize = 0;
    int captionSize = 0;
    int buttonSize = 0;

    // Every margin and gap is a multiple of it.
    float spacing = 0;

    // A colour from its 0xRRGGBB bytes, the way the look is written down.
    static constexpr engine::Color Rgb(std::uint32_t rgb, float alpha = 1.0f) {
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
    }

    // The theme of the Tesselka game.
    static UiTheme Tesselka();

    // The theme the templates and screens ask (Tesselka's until replaced).
    static const UiTheme& Current();
    // Replaces the current theme for what is built from now on; what was
    // built keeps its colours.
    static void SetCurrent(const UiTheme& theme);
};

}  // namespace tesselka
