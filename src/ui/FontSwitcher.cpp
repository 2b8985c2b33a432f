/*
 * Picks a label's font in two independent ways: by the current language when the component wakes,
 * and by the name of the font in use when ChangeFont is called. Both work on the text component
 * that Awake looks up, so ChangeFont does nothing before Awake or on an object without a text.
 */
#include "src/ui/FontSwitcher.h"

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Text.h"
#include "src/core/services/LocalizationManager.h"

namespace tesselka {

bool FontSwitcher::NeedsScriptFont(engine::host::SystemLanguage language) {
    using engine::host::SystemLanguage;
    switch (language) {
        case SystemLanguage::Arabic:
        case SystemLanguage::Chinese:
        case SystemLanguage::Japanese:
        case SystemLanguage::Korean:
        case SystemLanguage::ChineseSimplified:
        case SystemLanguage::ChineseTraditional:
            return true;
        default:
            return false;
    }
}

void FontSwitcher::Awake() {
    m_text = gameObject().GetComponent<engine::ui::Text>();
    if (!m_text) return;
    // The language is read once here; a later language change does not swap the font by itself.
    if (NeedsScriptFont(LocalizationManager::Instance().CurrentLanguage())) m_text->SetFontByName(kScriptFont);
}

void FontSwitcher::ChangeFont() {
    engine::ui::Text* text = m_text.Get();
    if (!text) return;
    const std::string& name = text->GetFont()->Name();
    if (name.find("helvetica") != std::string::npos || name.find("HELVETICA") != std::string::npos) {
        text->SetFontByName(kCondensedFont);
    }
}

}  // namespace tesselka
