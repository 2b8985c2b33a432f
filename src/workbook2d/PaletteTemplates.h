#pragma once
// The templates of the workbook's palette and tool buttons, as the 2D
// workbook window (and later the voxel one) instantiates them:
//
//   "colors_panel"         the palette strip: the paging view with the
//                          special page (lasso and bomb) before the colour
//                          pages, the page dots, the selection frame and
//                          the remaining-cells panel above the strip's top
//                          right corner; the root carries ColorsPanel
//   "colors_page"          one page with its two rows (ColorsPage)
//   "color_image"          one cell: swatch with its button, number, mark
//   "color_point"          one page dot
//   "lasso_button", "bomb_button", "bulb_button", "brush_type_switcher"
//                          the tool buttons, round, 128 units across
//
// The panel's root is anchored at its bottom centre, 1080 x 300 until the
// window gives it its own size; the sprites are the built-in UI art
// ("ui/..."), tinted by the theme.

#include <memory>
#include <string_view>

#include "engine/render/Sprite.h"

namespace engine {
class GameObject;
}

namespace tesselka {

class PaletteTemplates {
public:
    static constexpr const char* kColorsPanel = "colors_panel";
    static constexpr const char* kColorsPage = "colors_page";
    static constexpr const char* kColorImage = "color_image";
    static constexpr const char* kColorPoint = "color_point";
    static constexpr const char* kLassoButton = "lasso_button";
    static constexpr const char* kBombButton = "bomb_button";
    static constexpr const char* kBulbButton = "bulb_button";
    static constexpr const char* kBrushTypeSwitcher = "brush_type_switcher";

    // The strip's default size and the height of its dots strip.
    static constexpr float kPanelWidth = 1080.0f;
    static constexpr float kPanelHeight = 300.0f;
    static constexpr float kPointsHeight = 40.0f;
    static constexpr float kToolButtonSize = 128.0f;

    // Registers every template above with engine::Templates.
    static void Register();

    static engine::GameObject* BuildColorsPanel(engine::GameObject* parent);
    static engine::GameObject* BuildColorsPage(engine::GameObject* parent);
    static engine::GameObject* BuildColorImage(engine::GameObject* parent);
    static engine::GameObject* BuildColorPoint(engine::GameObject* parent);
    static engine::GameObject* BuildLassoButton(engine::GameObject* parent);
    static engine::GameObject* BuildBombButton(engine::GameObject* parent);
    static engine::GameObject* BuildBulbButton(engine::GameObject* parent);
    static engine::GameObject* BuildBrushTypeSwitcher(engine::GameObject* parent);

    // A sprite of the built-in UI art ("lasso" is "ui/lasso"), with a
    // nine-slice border of `border` pixels on every side; none (logged
    // once) when the art is missing.
    static std::shared_ptr<engine::Sprite> UiSprite(std::string_view name, float border = 0.0f);
};

}  // namespace tesselka
