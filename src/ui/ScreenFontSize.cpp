/*
 * Swaps in the tablet font size once, in Awake; other formats, and objects without a text, are
 * left as they are.
 */
#include "src/ui/ScreenFontSize.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/Text.h"
#include "src/ui/ScreenToolWrapper.h"

namespace tesselka {

void ScreenFontSize::Awake() {
    if (!ScreenToolWrapper::IsTabletFormat(ScreenToolWrapper::kFontAspectThreshold)) return;
    if (auto* text = gameObject().GetComponent<engine::ui::Text>()) text->SetFontSize(m_fontSize_3x4);
}

}  // namespace tesselka
