#pragma once
// The one panel of the Tesselka screens that asks the player something: a
// list of choice buttons over the screen (the action sheet), or a question
// dialog with a title, a message and one or two buttons. It hides itself
// when created and is kept across scene loads; the panel created last is
// the one every scene uses (ActionSheetWrapper::actionSheet).

#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace tesselka {

class ActionSheetUI : public engine::Component {
public:
    // Set in the template.
    std::vector<engine::Ref<engine::ui::Button>> buttons;  // the choice buttons, each with an ActionSheetButton
    engine::Ref<engine::GameObject> questionPanel;
    engine::Ref<engine::ui::Text> questionMessage;
    engine::Ref<engine::ui::Text> questionTitle;
    engine::Ref<engine::ui::Button> buttonNo;    // answers 0
    engine::Ref<engine::ui::Button> buttonYes;   // answers 1
    engine::Ref<engine::ui::Button> buttonYes2;  // the only button of a one-button dialog

    void Awake() override;

    // Lays the titles on the choice buttons in reverse order (button k
    // shows title N - 1 - k); titles beyond the number of buttons are not
    // shown. The press of a button reports its title's index.
    void ShowButtons(const std::vector<std::string>& buttonTitles, std::function<void(int)> callback);
    // Bound to the choice button at that position.
    void OnButtonClick(int index);

    // `callback` receives 0 for the first button, 1 for the second.
    void Show2ButtonsDialog(const std::string& title, const std::string& message, const std::string& firstText,
                            const std::string& secondText, std::function<void(int)> callback);
    void ShowOneButtonDialog(const std::string& title, const std::string& message, const std::string& buttonText);
    // Bound to buttonYes, buttonNo and buttonYes2.
    void OnButtonOK();
    void OnButtonCancel();
    void OnButtonOK2();

    bool IsShown() const;

private:
    void Show(bool shown);
    void HideChoiceButtons();
    void ShowQuestionPanel(bool shown);
    void Answer(int answer);

    std::function<void(int)> _callback;
    std::function<void(int)> _questionCallback;
};

// The label of a button: the text on the button's object or among its children.
void SetButtonText(engine::ui::Button* button, const std::string& text);
std::string ButtonText(engine::ui::Button* button);

}  // namespace tesselka
