/*
 * Runs one panel in two modes, a list of choice buttons or a question dialog, and each mode turns
 * off the parts of the other before it shows itself. A press first hides the panel and then calls
 * the stored callback, so the callback may open the next sheet or dialog. The modes keep separate
 * callbacks: OnButtonClick uses the one from ShowButtons, while OnButtonOK and OnButtonCancel pass
 * 1 or 0 to the one from Show2ButtonsDialog through Answer.
 */
#include "src/ui/ActionSheetUI.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/ui/ActionSheetButton.h"
#include "src/ui/ActionSheetWrapper.h"

namespace tesselka {
namespace {

void ShowButton(engine::ui::Button* button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

void SetLabel(engine::ui::Text* label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

void SetButtonText(engine::ui::Button* button, const std::string& text) {
    if (!button) return;
    if (auto* label = button->gameObject().GetComponentInChildren<engine::ui::Text>(true)) label->SetText(text);
}

std::string ButtonText(engine::ui::Button* button) {
    if (!button) return {};
    auto* label = button->gameObject().GetComponentInChildren<engine::ui::Text>(true);
    // An empty result can mean no button, no label or an empty label.
    return label ? label->GetText() : std::string();
}

void ActionSheetUI::Awake() {
    ActionSheetWrapper::actionSheet = this;
    gameObject().SetActive(false);
    engine::DontDestroyOnLoad(&gameObject());
}

bool ActionSheetUI::IsShown() const { return gameObject().ActiveSelf(); }

void ActionSheetUI::Show(bool shown) { gameObject().SetActive(shown); }

void ActionSheetUI::ShowQuestionPanel(bool shown) {
    if (engine::GameObject* panel = questionPanel.Get()) panel->SetActive(shown);
}

void ActionSheetUI::HideChoiceButtons() {
    for (const auto& button : buttons) ShowButton(button.Get(), false);
}

void ActionSheetUI::ShowButtons(const std::vector<std::string>& buttonTitles, std::function<void(int)> callback) {
    ShowQuestionPanel(false);
    Show(true);
    _callback = std::move(callback);
    // All choice buttons go off first, so a sheet of three titles does not leave the fourth button
    // of an earlier sheet on screen.
    HideChoiceButtons();
    const int titles = static_cast<int>(buttonTitles.size());
    const int count = std::min(titles, static_cast<int>(buttons.size()));
    for (int k = 0; k < count; ++k) {
        engine::ui::Button* button = buttons[static_cast<std::size_t>(k)].Get();
        if (!button) continue;
        // With titles A, B, C on four buttons, button 0 shows C, button 2 shows A and button 3
        // stays hidden. With five titles on four buttons, button 0 shows the fifth and button 3
        // the second, so it is the first title that is dropped.
        const int title = titles - 1 - k;
        ShowButton(button, true);
        // OnButtonClick reads this mark back; the callback gets its value, not the button's
        // position.
        if (auto* mark = button->gameObject().GetComponent<ActionSheetButton>()) mark->index = title;
        SetButtonText(button, buttonTitles[static_cast<std::size_t>(title)]);
    }
}

void ActionSheetUI::OnButtonClick(int index) {
    // Hidden before the callback runs; hiding afterwards would close a sheet that the callback has
    // just opened. A press that fails the checks below closes the sheet too.
    Show(false);
    if (index < 0 || index >= static_cast<int>(buttons.size()) || !buttons[static_cast<std::size_t>(index)]) {
        engine::Log::Error("ActionSheetUI: no choice button at " + std::to_string(index));
        return;
    }
    auto* mark = buttons[static_cast<std::size_t>(index)]->gameObject().GetComponent<ActionSheetButton>();
    if (!mark) {
        engine::Log::Error("ActionSheetUI: the choice button at " + std::to_string(index) + " has no ActionSheetButton");
        return;
    }
    // The answer may show the next sheet, which replaces the stored callback
    // while it runs; the copy keeps the running one alive until it returns.
    if (const std::function<void(int)> callback = _callback) callback(mark->index);
}

void ActionSheetUI::Show2ButtonsDialog(const std::string& title, const std::string& message, const std::string& firstText,
                                       const std::string& secondText, std::function<void(int)> callback) {
    _questionCallback = std::move(callback);
    HideChoiceButtons();
    SetLabel(questionTitle.Get(), title);
    SetLabel(questionMessage.Get(), message);
    // The first text belongs on buttonNo because OnButtonCancel answers 0, the second on buttonYes
    // because OnButtonOK answers 1.
    SetButtonText(buttonNo.Get(), firstText);
    SetButtonText(buttonYes.Get(), secondText);
    ShowButton(buttonNo.Get(), true);
    ShowButton(buttonYes.Get(), true);
    // It may still be on from an earlier one-button dialog.
    ShowButton(buttonYes2.Get(), false);
    ShowQuestionPanel(true);
    Show(true);
}

void ActionSheetUI::ShowOneButtonDialog(const std::string& title, const std::string& message, const std::string& buttonText) {
    // The stored question callback is left alone: the one button shown here leads to OnButtonOK2,
    // which closes the panel without calling Answer.
    HideChoiceButtons();
    SetLabel(questionTitle.Get(), title);
    SetLabel(questionMessage.Get(), message);
    SetButtonText(buttonYes2.Get(), buttonText);
    ShowButton(buttonYes.Get(), false);
    ShowButton(buttonNo.Get(), false);
    ShowButton(buttonYes2.Get(), true);
    ShowQuestionPanel(true);
    Show(true);
}

void ActionSheetUI::OnButtonOK() {
    Show(false);
    ShowQuestionPanel(false);
    Answer(1);
}

void ActionSheetUI::OnButtonCancel() {
    Show(false);
    ShowQuestionPanel(false);
    Answer(0);
}

void ActionSheetUI::Answer(int answer) {
    // The dialog part went before the answer is handed on, so an answer that
    // asks the next question keeps its dialog on screen. That question
    // replaces the stored callback while it runs; the copy keeps the running
    // one alive until it returns.
    if (const std::function<void(int)> callback = _questionCallback) callback(answer);
}

void ActionSheetUI::OnButtonOK2() {
    Show(false);
    ShowQuestionPanel(false);
}

}  // namespace tesselka
