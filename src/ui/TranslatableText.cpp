/*
 * Swaps the label's text for its localized string, then has font size and width redone for it. The
 * key is overwritten, so a further call looks up whatever text the label holds by then.
 */
#include "src/ui/TranslatableText.h"

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Text.h"
#include "src/core/base/DebugLogger.h"
#include "src/core/services/LocalizationManager.h"
#include "src/ui/BestFit.h"

namespace tesselka {

void TranslatableText::Start() {
    if (m_autoTranslate) Translate();
}

void TranslatableText::Translate() {
    engine::ui::Text* label = gameObject().GetComponent<engine::ui::Text>();
    if (!label) {
        engine::Log::Error("TranslatableText on \"" + gameObject().Name() + "\" has no label");
        return;
    }
    BestFit* bestFit = gameObject().GetComponent<BestFit>();
    // The label stays disabled while text and size change; it is enabled at the end even if it was
    // disabled before.
    label->SetEnabled(false);
    if (!label->GetText().empty()) {
        label->SetText(LocalizationManager::Instance().GetString(label->GetText()));
        DebugLogger::Log(label->GetText());
    }
    // Must follow the text change, so that the fit is made for the new words.
    if (bestFit) bestFit->Refit();
    label->SetEnabled(true);
    if (auto* fitter = gameObject().GetComponent<engine::ui::ContentSizeFitter>()) fitter->SetLayoutHorizontal();
}

}  // namespace tesselka
