#pragma once
// The help window ("helpWindow", template "help_window"): the localized
// help text as paragraphs and tappable addresses in a vertical scroll
// view, built once per window, with the logo at the end. The close
// control and a swipe to the right close it.

#include <functional>
#include <optional>
#include <string>

#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "src/library/HelpText.h"
#include "src/ui/BaseWindow.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class ScrollRect;
class Text;
}  // namespace engine::ui

namespace tesselka {

class SwipeReceiver;

class HelpWindow : public BaseWindow {
public:
    static constexpr const char* kHelpTextKey = "help_text";

    // Set in the template.
    engine::Ref<engine::ui::ScrollRect> m_scrollRect;
    // The scroll view's content, and builders of a paragraph and of a link
    // (a text with a button) under it.
    engine::Ref<engine::GameObject> m_content;
    std::function<engine::ui::Text*(engine::GameObject* parent)> m_helpText;
    std::function<engine::GameObject*(engine::GameObject* parent)> m_linkTemplate;
    engine::Ref<engine::GameObject> m_logo;
    engine::Ref<SwipeReceiver> m_swipeReceiver;

    std::optional<std::string> WindowName() const override { return "helpWindow"; }

    void Awake() override;
    void OnDestroy() override;

    // Builds the content the first time only.
    void Init();
    void CloseButtonClick();

    bool Inited() const { return m_inited; }

private:
    void AddParagraph(const HelpElement& element);
    void AddLink(const HelpElement& element);
    engine::Routine Relayout();

    bool m_inited = false;
    int m_swipeToken = -1;
};

}  // namespace tesselka
