#pragma once
// A text element that translates its own text (a key of the string table)
// on its first frame, and can draw an underline of "_" characters under it.

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/ui/Text.h"

namespace huegarden {

class TranslatableText : public engine::Component {
public:
    bool isAutoTranslate = true;
    bool isUnderlined = false;

    void Awake() override;
    void Start() override;

    void Translate();
    // Fills the child "Underline" with as many "_" as the text is wide.
    void UpdateUnderline();

    // How many "_" of width underscoreWidth span textWidth: the nearest
    // whole number, halves to even; 0 when that is under 2, when the widths
    // are not positive finite numbers, and never more than kMaxUnderline.
    static constexpr int kMaxUnderline = 2000;
    static int UnderlineCount(float textWidth, float underscoreWidth);

private:
    engine::Ref<engine::ui::Text> thisText;
};

}  // namespace huegarden
