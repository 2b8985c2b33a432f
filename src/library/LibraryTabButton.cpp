/*
 * Keeps a tab's icon and label in step: one flag picks sprite and colour for both.
 */
#include "src/library/LibraryTabButton.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tesselka {

void LibraryTabButton::SetHighlighted(bool highlighted) {
    m_highlighted = highlighted;
    const engine::Color color = highlighted ? m_activeColor : m_nonactiveColor;
    // Icon and label are each optional; a tab missing one still updates the other.
    if (engine::ui::Image* image = m_image.Get()) {
        image->SetSprite(highlighted ? m_activeSprite : m_nonactiveSprite);
        image->SetColor(color);
    }
    if (engine::ui::Text* text = m_text.Get()) text->SetColor(color);
}

}  // namespace tesselka
