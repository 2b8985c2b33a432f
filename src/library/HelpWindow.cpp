/*
 * Turns the localized help string into child objects under a scroll view's content. Init parses
 * the string once and hands the elements in order to AddParagraph or AddLink, then moves the logo
 * behind them. Relayout finishes one frame later, when the content is filled. The swipe listener
 * lives from Awake to OnDestroy and takes the same closing path as the close control.
 */
#include "src/library/HelpWindow.h"

#include "engine/host/DeviceInfo.h"
#include "engine/host/SystemBrowser.h"
#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "src/core/services/LocalizationManager.h"
#include "src/library/LibraryServices.h"
#include "src/ui/SwipeReceiver.h"
#include "src/ui/WindowManager.h"

namespace tesselka {
namespace {

engine::ui::TextAnchor AnchorOf(HelpElement::Alignment alignment) {
    switch (alignment) {
        case HelpElement::Alignment::UpperCenter: return engine::ui::TextAnchor::UpperCenter;
        case HelpElement::Alignment::MiddleRight: return engine::ui::TextAnchor::MiddleRight;
        case HelpElement::Alignment::UpperLeft: break;
    }
    // Serves UpperLeft, which breaks out of the switch, and any value outside the enum.
    return engine::ui::TextAnchor::UpperLeft;
}

}  // namespace

void HelpWindow::Awake() {
    // The listener tests this reference at each swipe, so a swipe that comes after the window is
    // gone does nothing.
    engine::Ref<HelpWindow> self(this);
    if (SwipeReceiver* swipe = m_swipeReceiver.Get()) {
        m_swipeToken = swipe->OnSwipeRight.AddListener([self] {
            if (self) self->CloseButtonClick();
        });
    }
}

void HelpWindow::OnDestroy() {
    // The initial -1, kept when no receiver was set, skips the removal.
    if (SwipeReceiver* swipe = m_swipeReceiver.Get(); swipe && m_swipeToken > 0) swipe->OnSwipeRight.RemoveListener(m_swipeToken);
    m_swipeToken = -1;
}

void HelpWindow::Init() {
    if (m_inited) return;
    m_inited = true;
    // Started before the content exists, but its work waits for the next frame, when the loop
    // below has run.
    StartRoutine(Relayout());
    if (engine::ui::ScrollRect* scroll = m_scrollRect.Get()) scroll->SetVerticalNormalizedPosition(1.0f);

    const std::string text = LocalizationManager::Instance().GetString(kHelpTextKey);
    const bool arabic = LocalizationManager::Instance().CurrentLanguage() == engine::host::SystemLanguage::Arabic;
    for (const HelpElement& element : HelpText::Parse(text, arabic)) {
        if (element.kind == HelpElement::Kind::Link) {
            AddLink(element);
        } else {
            AddParagraph(element);
        }
    }
    if (engine::GameObject* logo = m_logo.Get()) logo->transform().SetAsLastSibling();
}

void HelpWindow::AddParagraph(const HelpElement& element) {
    engine::GameObject* content = m_content.Get();
    // Without a content object or a builder this one element is skipped and the rest of the text
    // still gets built.
    engine::ui::Text* paragraph = content && m_helpText ? m_helpText(content) : nullptr;
    if (!paragraph) return;
    paragraph->gameObject().transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    paragraph->gameObject().SetActive(true);
    paragraph->SetAlignment(AnchorOf(element.alignment));
    paragraph->SetText(element.text);
}

void HelpWindow::AddLink(const HelpElement& element) {
    engine::GameObject* content = m_content.Get();
    engine::GameObject* link = content && m_linkTemplate ? m_linkTemplate(content) : nullptr;
    if (!link) return;
    link->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    link->SetActive(true);
    if (auto* label = link->GetComponentInChildren<engine::ui::Text>(true)) {
        label->SetAlignment(AnchorOf(element.alignment));
        label->SetText(element.text);
    }
    if (auto* button = link->GetComponentInChildren<engine::ui::Button>(true)) {
        // The listener needs its own copy: the element belongs to the list Init parsed, which is
        // gone by the time of a tap.
        const std::string address = element.text;
        button->OnClick().AddListener([address] { engine::host::SystemBrowser::Open(address); });
    }
}

engine::Routine HelpWindow::Relayout() {
    co_await engine::NextFrame{};
    // Turning the scroll view off and on lays it out again with its new
    // content.
    if (engine::ui::ScrollRect* scroll = m_scrollRect.Get()) {
        scroll->gameObject().SetActive(false);
        scroll->gameObject().SetActive(true);
        scroll->SetVerticalNormalizedPosition(1.0f);
    }
}

void HelpWindow::CloseButtonClick() {
    if (WindowManager* windows = WindowManager::Instance()) {
        windows->CloseMe(this);
    } else {
        // Without a window manager the window closes itself.
        Close();
    }
    LibraryServices::Current().PlayClick();
}

}  // namespace tesselka
