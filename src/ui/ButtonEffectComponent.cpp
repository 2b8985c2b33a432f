/*
 * Turns a pointer press or release into one pass over the effect list, with a single flag choosing
 * between the held and the released look. Most effects take both looks from their entry; the
 * highlight effect reads the graphic's colour at the press and needs it again at the release.
 */
#include "src/ui/ButtonEffectComponent.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace tesselka {

void ButtonEffectComponent::ButtonDownHandler() { Apply(true); }

void ButtonEffectComponent::ButtonUpHandler() { Apply(false); }

void ButtonEffectComponent::Apply(bool pressed) {
    if (!Enabled()) return;
    for (const ButtonEffect& effect : m_elements) {
        engine::ui::Graphic* element = effect.element.Get();
        // An entry without a graphic is skipped and the others still apply.
        if (!element) continue;
        switch (effect.buttonEffectType) {
            case ButtonEffectType::Sprite:
                // Only an image has a sprite to swap, so another kind of graphic is left
                // unchanged.
                if (auto* image = dynamic_cast<engine::ui::Image*>(element)) {
                    image->SetSprite(pressed ? effect.activeSprite : effect.defaultSprite);
                }
                break;
            case ButtonEffectType::Color:
                element->SetColor(pressed ? effect.activeColor : effect.defaultColor);
                break;
            case ButtonEffectType::HighlightColor:
                if (pressed) {
                    // The colour has to be read before the next line overwrites it, or the release
                    // would restore the active colour.
                    m_tempColor = element->GetColor();
                    element->SetColor(effect.activeColor);
                } else {
                    element->SetColor(m_tempColor);
                }
                break;
            case ButtonEffectType::OnOff:
                element->gameObject().SetActive(!pressed);
                break;
            case ButtonEffectType::OffOn:
                element->gameObject().SetActive(pressed);
                break;
        }
    }
}

}  // namespace tesselka
