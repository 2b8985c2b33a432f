#pragma once
// One cell of the palette: a swatch of its colour that carries the cell's
// button, the colour's number, and the mark a completed colour shows. A
// colour about as light as the white strip gets a thin outline, or its
// swatch would not show where it ends.

#include "engine/render/Texture2D.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Object.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace tesselka {

// Which bottom corner of its page a cell occupies.
enum class SpecialColorPosition { None = 0, BottomLeft = 1, BottomRight = 2 };

class ColorImage : public engine::Component {
public:
    // The title grows by this much on the selected cell.
    static constexpr float kSelectedTitleScale = 1.5f;
    // A completed colour's swatch.
    static constexpr float kDisabledAlpha = 0.5f;
    // Colours at least this light (by the weights IsDark uses) are outlined.
    static constexpr double kOutlineLuma = 0.9;

    engine::Event<ColorImage&> OnClick;

    // Set in the template.
    engine::Ref<engine::ui::Image> m_image;
    engine::Ref<engine::ui::Button> m_button;
    engine::Ref<engine::ui::Text> m_title;
    engine::Ref<engine::GameObject> m_mark;
    engine::Ref<engine::GameObject> m_outline;  // behind the swatch, hidden

    // Shows the colour and its number (from 1); the number and the mark
    // are white on a dark colour and black on a light one; a near-white
    // colour shows its outline.
    void Init(const engine::Color& color, int number);
    void Select();
    void Unselect();
    // The button's action: OnClick, then the click sound.
    void Click();
    // A completed colour: faded, its number hidden, its mark shown, its
    // button off for the rest of the visit.
    void Disable();

    static bool NeedsOutline(const engine::Color& color);

    const engine::Color& Color() const { return m_color; }
    int ColorIndex() const { return m_colorIndex; }
    bool Disabled() const { return m_disabled; }

private:
    engine::Color m_color{0.0f, 0.0f, 0.0f, 1.0f};
    int m_colorIndex = 0;
    bool m_disabled = false;
};

}  // namespace tesselka
