/*
 * Picks a font size for the label on its own object and then lets the component go idle. Update
 * compares the label's text and rectangle with the last ones seen, hides the label and calls Refit
 * when they call for it. Refit either passes the size range to a dynamic font or measures a fixed
 * one, and the label's earlier visibility is restored afterwards. Fitting a fixed font waits while
 * the parent canvas is disabled.
 */
#include "src/ui/BestFit.h"

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/ui/TextFitting.h"

namespace tesselka {

bool BestFit::FindLabel() {
    if (!m_labelKnown) {
        m_text = gameObject().GetComponent<engine::ui::Text>();
        m_transform = gameObject().GetComponent<engine::ui::RectTransform>();
        m_labelKnown = true;
    }
    if (!m_text || !m_transform) {
        engine::Log::Error("BestFit on \"" + gameObject().Name() + "\" has no label to fit");
        return false;
    }
    return true;
}

engine::ui::Rect BestFit::LabelRect() const {
    engine::ui::RectTransform* rect = m_transform.Get();
    return rect ? rect->GetRect() : engine::ui::Rect{};
}

void BestFit::Start() {
    if (m_labelKnown) return;
    m_text = gameObject().GetComponent<engine::ui::Text>();
    m_transform = gameObject().GetComponent<engine::ui::RectTransform>();
    m_labelKnown = true;
    StartRoutine(FindParentCanvas());
}

// The search starts at the label's own object, so the nearest canvas upward is the one whose
// enabled state governs the fitting.
engine::Routine BestFit::FindParentCanvas() {
    if (!m_parentCanvas) {
        for (engine::Transform* t = &transform(); t; t = t->Parent()) {
            if (auto* canvas = t->gameObject().GetComponent<engine::ui::Canvas>()) {
                m_parentCanvas = canvas;
                break;
            }
        }
    }
    co_await engine::NextFrame{};
}

// Must be paired with ShowAsBefore: a second call in between would record the hidden state as the
// one to restore.
void BestFit::HideForRefit() {
    if (engine::ui::Text* text = m_text.Get()) {
        m_textEnabled = text->Enabled();
        text->SetEnabled(false);
    }
}

void BestFit::ShowAsBefore() {
    if (engine::ui::Text* text = m_text.Get()) text->SetEnabled(m_textEnabled);
}

void BestFit::Update() {
    // Returning before the countdown means that time under a disabled canvas doesn't use up the
    // timer.
    if (engine::ui::Canvas* canvas = m_parentCanvas.Get(); canvas && !canvas->Enabled()) return;

    timer -= engine::Time::deltaTime();
    // Switching off doesn't end this call, so the text and rectangle are still checked once in the
    // last frame.
    if (timer < 0.0f) SetEnabled(false);

    engine::ui::Text* text = m_text.Get();
    if (!text || !m_transform) return;

    if (text->GetText() != m_textText || m_waitAndRefit) {
        HideForRefit();
        Refit();
    }

    const engine::ui::Rect rect = LabelRect();
    if (!(rect == m_rect)) {
        // One smaller side is enough: a change from 200 by 50 to 300 by 40 is noted without a
        // refit.
        if (rect.width < m_rect.width || rect.height < m_rect.height) {
            // A shrinking rectangle is only noted: refitting into it would
            // make the text jump while an animation narrows it.
            m_rect = rect;
        } else {
            HideForRefit();
            Refit();
        }
    }
}

void BestFit::Refit() {
    if (!FindLabel()) return;
    engine::ui::Text* text = m_text.Get();
    m_textText = text->GetText();

    // A dynamic font needs no measuring, so this path works even while the canvas is disabled.
    if (text->GetFont()->Dynamic()) {
        text->SetResizeTextForBestFit(true);
        text->SetResizeTextMinSize(m_minSize);
        text->SetResizeTextMaxSize(m_maxSize);
        ShowAsBefore();
        return;
    }

    // The minimum size is set before anything is measured, and it remains if the text turns out to
    // be empty.
    text->SetFontSize(m_minSize);
    m_rect = LabelRect();
    engine::ui::Canvas* canvas = m_parentCanvas.Get();
    // A label with no known canvas is fitted at once, as if its canvas were enabled.
    if (!canvas || canvas->Enabled()) {
        MeasureAndFit();
    } else {
        m_waitAndRefit = true;
    }
}

void BestFit::MeasureAndFit() {
    engine::ui::Text* text = m_text.Get();
    if (text->GetText().empty()) {
        ShowAsBefore();
        return;
    }
    const MeasuredWords words = TextFitting::MeasureWords(text->GetText(), text->CharacterAdvances());
    // The line height is taken at the size the layout used, to match the character advances passed
    // to MeasureWords.
    const int laidOutSize = text->FontSizeUsed();
    const FixedFontMetrics font{static_cast<float>(laidOutSize),
                                text->GetFont()->LineHeight(static_cast<float>(laidOutSize))};
    const int size = TextFitting::ChooseSize(words, font, m_minSize, m_maxSize, m_rect.width, m_rect.height);
    text->SetFontSize(size);
    if (m_enableAfterRefit) {
        text->SetEnabled(true);
    } else {
        ShowAsBefore();
    }
}

}  // namespace tesselka
