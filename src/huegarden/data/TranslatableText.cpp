/*
 * Replaces a text element's content, used as a key, with its localized string, and stretches a row
 * of "_" to match the width of the result. Awake must have found the element first, otherwise the
 * later steps do nothing.
 */
#include "src/huegarden/data/TranslatableText.h"

#include <cmath>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "src/huegarden/data/GlobalControl.h"

namespace huegarden {

void TranslatableText::Awake() { thisText = gameObject().GetComponent<engine::ui::Text>(); }

void TranslatableText::Start() {
    if (isAutoTranslate) Translate();
}

void TranslatableText::Translate() {
    engine::ui::Text* text = thisText.Get();
    if (!text) return;
    text->SetEnabled(false);
    GlobalControl* root = GlobalControl::Instance();
    // The current text is the key, so a second call would look up the translated string. Without a
    // GlobalControl the text stays as it is.
    if (!text->GetText().empty() && root) text->SetText(root->GetLocalizationContent(text->GetText()));
    text->SetEnabled(true);
    if (isUnderlined) UpdateUnderline();
}

int TranslatableText::UnderlineCount(float textWidth, float underscoreWidth) {
    // A font without a visible "_" has no width for it: no underline, rather
    // than a loop that never reaches its count.
    if (!(underscoreWidth > 0.0f) || !std::isfinite(underscoreWidth) || !std::isfinite(textWidth)) return 0;
    const float ratio = textWidth / underscoreWidth;
    if (!std::isfinite(ratio)) return 0;
    // A width of 25 over 10 gives 2.5 and rounds to 2, while 35 over 10 gives 3.5 and rounds to 4.
    const float n = std::nearbyint(ratio);
    if (n < 2.0f) return 0;
    // The limit is applied before the cast, because converting a float beyond int's range is
    // undefined.
    return n > static_cast<float>(kMaxUnderline) ? kMaxUnderline : static_cast<int>(n);
}

void TranslatableText::UpdateUnderline() {
    engine::ui::Text* text = thisText.Get();
    if (!text || text->GetText().empty()) return;
    engine::Transform* child = transform().Find("Underline");
    if (!child) return;
    engine::ui::Text* underline = child->gameObject().GetComponent<engine::ui::Text>();
    if (!underline) return;
    // A single "_" is set first so that PreferredWidth measures one character, not the previous
    // underline.
    underline->SetText("_");
    const int n = UnderlineCount(text->PreferredWidth(), underline->PreferredWidth());
    if (n >= 2) underline->SetText(std::string(static_cast<std::size_t>(n), '_'));
}

}  // namespace huegarden
