/*
 * Presents one palette colour and switches its look between plain, selected and completed. Init
 * fills in the colour and number and chooses one ink for both the title and the mark; later calls
 * change only scale, opacity, visibility and the button. The completed state is one-way here: no
 * method clears m_disabled, Init included.
 */
#include "src/workbook2d/ColorImage.h"

#include <string>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/services/AudioManager.h"
#include "src/ui/UIExtents.h"

namespace tesselka {

namespace {
constexpr engine::Color kLightInk{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kDarkInk{0.0f, 0.0f, 0.0f, 1.0f};
}  // namespace

void ColorImage::Init(const engine::Color& color, int number) {
    m_color = color;
    m_colorIndex = number;
    if (engine::ui::Image* image = m_image.Get()) image->SetColor(color);
    const engine::Color ink = UIExtents::IsDark(color) ? kLightInk : kDarkInk;
    if (engine::ui::Text* title = m_title.Get()) {
        title->SetText(std::to_string(number));
        title->SetColor(ink);
    }
    if (engine::GameObject* mark = m_mark.Get()) {
        if (auto* markImage = mark->GetComponent<engine::ui::Image>()) markImage->SetColor(ink);
    }
    if (engine::GameObject* outline = m_outline.Get()) outline->SetActive(NeedsOutline(color));
}

bool ColorImage::NeedsOutline(const engine::Color& color) {
    // Green weighs most and blue least: full yellow (1, 1, 0) gives 0.886 and gets no outline,
    // while (1, 1, 0.5) gives 0.943 and does.
    const double luma = 0.299 * static_cast<double>(color.r) + 0.587 * static_cast<double>(color.g) +
                        0.114 * static_cast<double>(color.b);
    return luma >= kOutlineLuma;
}

void ColorImage::Select() {
    if (engine::ui::Text* title = m_title.Get())
        title->transform().SetLocalScale({kSelectedTitleScale, kSelectedTitleScale, 1.0f});
}

void ColorImage::Unselect() {
    if (engine::ui::Text* title = m_title.Get()) title->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

void ColorImage::Click() {
    OnClick.Invoke(*this);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClick();
}

void ColorImage::Disable() {
    m_disabled = true;
    // Fades only the image; m_color keeps the original, so Color() still returns it unfaded. A
    // later Init would write the colour's own alpha back.
    UIExtents::SetAlpha(m_image.Get(), kDisabledAlpha);
    if (engine::ui::Text* title = m_title.Get()) title->gameObject().SetActive(false);
    if (engine::GameObject* mark = m_mark.Get()) mark->SetActive(true);
    if (engine::ui::Button* button = m_button.Get()) button->SetInteractable(false);
}

}  // namespace tesselka
