/*
 * Builds the settings page and the help window in code and registers the latter as a template. The
 * settings page is a fixed column of numbered rows, each made by SwitchRow or ButtonRow on top of
 * Row, with a hidden feedback panel over them. Row taps go through OnSettings, which looks up the
 * SettingsWindow at tap time, because that component is added only after the rows it refers to
 * exist. The help window is a header over a scrolling column that starts with just a logo; its
 * text and links come from two small factories handed to the HelpWindow.
 */
#include "src/library/SettingsTemplates.h"

#include "engine/render/Resources.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "src/library/FeedbackPanel.h"
#include "src/library/HelpWindow.h"
#include "src/library/SettingsWindow.h"
#include "src/library/WindowParts.h"
#include "src/ui/SwipeReceiver.h"
#include "src/ui/Switcher.h"
#include "src/ui/UiTheme.h"
#include "src/ui/WindowTemplateLoader.h"

namespace tesselka::library_templates {
namespace {

using engine::GameObject;
using engine::ui::TextAnchor;
using namespace window_parts;

// Rows repeat every 104 + 8 = 112 units. The last of the fourteen, at place 13, starts 1456 below
// the top margin and ends at 1560, and as the page does not scroll, a further row needs 112 more
// units of height.
constexpr float kRowHeight = 104.0f;
constexpr float kRowGap = 8.0f;
constexpr float kRowWidth = 1000.0f;
constexpr float kHeader = 150.0f;

using SettingsMethod = void (SettingsWindow::*)();

// Turns a SettingsWindow method into a click handler. It keeps the page object rather than the
// component, which does not exist yet while the rows are built, and does nothing if the page is
// gone or has no SettingsWindow.
std::function<void()> OnSettings(GameObject* page, SettingsMethod method) {
    engine::Ref<GameObject> ref(page);
    return [ref, method] {
        if (GameObject* object = ref.Get()) {
            if (SettingsWindow* settings = object->GetComponent<SettingsWindow>()) (settings->*method)();
        }
    };
}

// Makes the card and title that both row kinds start from, without a button. The place counts from
// 0 and fixes the height: place 3 lies 3 * 112 = 336 below the top margin. Two rows given the same
// place would cover each other.
GameObject* Row(GameObject* page, int place, const std::string& title) {
    const UiTheme& theme = UiTheme::Current();
    GameObject* row = TopBlock("row_" + std::to_string(place), page,
                               theme.spacing * 3.0f + static_cast<float>(place) * (kRowHeight + kRowGap),
                               {kRowWidth, kRowHeight});
    Card(row, theme.surface);
    GameObject* label = engine::ui::CreateUiObject("label", row);
    Place(label, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.5f}, {0.0f, 0.0f});
    engine::ui::RectTransform::Of(*label)->SetOffsetMin({theme.spacing * 4.0f, 0.0f});
    // The 25 spacings kept free on the right hold the control at the row's end: a switch takes 18
    // plus its inset of 4, which leaves 3 between it and the title.
    engine::ui::RectTransform::Of(*label)->SetOffsetMax({-theme.spacing * 25.0f, 0.0f});
    Label(label, theme.bodySize, theme.text, TextAnchor::MiddleLeft, title);
    return row;
}

// A row with an on/off switch at its right end; the whole row flips it.
Switcher* SwitchRow(GameObject* page, int place, const std::string& title, SettingsMethod click, GameObject** rowOut) {
    const UiTheme& theme = UiTheme::Current();
    GameObject* row = Row(page, place, title);
    auto* button = row->AddComponent<engine::ui::Button>();
    // A tap calls the window's method and does not touch the Switcher, so the window has to move
    // the switch itself.
    button->OnClick().AddListener(OnSettings(page, click));
    GameObject* track = engine::ui::CreateUiObject("switch", row);
    const glm::vec2 trackSize{theme.spacing * 18.0f, theme.spacing * 9.0f};
    Place(track, {1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, trackSize, {-theme.spacing * 4.0f, 0.0f});
    engine::ui::Image* background = Card(track, theme.secondary);
    // Track and knob let taps through to the row's button, so a tap on the switch counts like one
    // anywhere else on the row.
    background->SetRaycastTarget(false);
    GameObject* knob = engine::ui::CreateUiObject("knob", track);
    // A track 9 spacings high gives a knob of 7, with a margin of one spacing above and below.
    const float knobSide = trackSize.y - theme.spacing * 2.0f;
    Place(knob, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {knobSide, knobSide});
    Card(knob, theme.surface)->SetRaycastTarget(false);
    // Null is allowed: just the two vibration rows are handed back, because the window keeps a
    // reference to those rows as a whole.
    if (rowOut) *rowOut = row;
    return track->AddComponentWith<Switcher>([&](Switcher& s) {
        // How far the knob can move from the middle to either side. In spacings this is (18 - 7) /
        // 2 - 1 = 4.5, which puts the knob's edge at 8 of the track's half width of 9, the same
        // margin of one as above and below.
        s.m_switchDelta = (trackSize.x - knobSide) / 2.0f - theme.spacing;
        s.m_pointer = engine::ui::RectTransform::Of(*knob);
        s.m_background = background;
        s.m_onColor = theme.primary;
        s.m_offColor = theme.secondary;
    });
}

void ButtonRow(GameObject* page, int place, const std::string& title, SettingsMethod click) {
    const UiTheme& theme = UiTheme::Current();
    GameObject* row = Row(page, place, title);
    row->AddComponent<engine::ui::Button>()->OnClick().AddListener(OnSettings(page, click));
    GameObject* more = engine::ui::CreateUiObject("more", row);
    // The arrow's 8 spacings and inset of 4 also fit in the 25 that Row keeps free of the title.
    Place(more, {1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {theme.spacing * 8.0f, kRowHeight},
          {-theme.spacing * 4.0f, 0.0f});
    Label(more, theme.titleSize, theme.textSecondary, TextAnchor::MiddleRight, ">");
}

// The feedback panel over the whole page: the contact picture, a button
// that saves it and one that hides the panel.
GameObject* BuildFeedbackPanel(GameObject* page) {
    const UiTheme& theme = UiTheme::Current();
    GameObject* panel = Filled("feedback_panel", page);
    Card(panel, theme.shade);
    GameObject* card = engine::ui::CreateUiObject("card", panel);
    Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {880.0f, 760.0f});
    Card(card, theme.surface);
    Label(TopBlock("title", card, theme.spacing * 4.0f, {800.0f, 72.0f}), theme.titleSize, theme.text,
          TextAnchor::MiddleCenter, "Contact us");
    auto contact = engine::Resources::LoadTexture("library/feedback_contact");
    // The picture hangs from the card's top and the buttons stand on its bottom, so the theme's
    // spacing decides whether they meet. The picture ends at 15 spacings + 320 and the save button
    // starts at 760 - 112 - 24 spacings, so 39 spacings may come to 328 at most. A spacing of 8
    // gives 440 and 456, a gap of 16.
    GameObject* pictureObject = TopBlock("picture", card, theme.spacing * 15.0f, {480.0f, 320.0f});
    auto* picture = pictureObject->AddComponent<engine::ui::RawImage>();
    picture->SetTexture(contact);
    picture->SetRaycastTarget(false);
    // The panel component gets the same texture that the picture shows, so the two have to be
    // changed together.
    auto* feedback = panel->AddComponentWith<FeedbackPanel>([&](FeedbackPanel& f) { f.texture = contact; });
    engine::Ref<FeedbackPanel> feedbackRef(feedback);
    engine::ui::Button* save = LabelButton("save_button", card, theme.primary, theme.onPrimary, theme.buttonSize,
                                           "Save picture", [feedbackRef] {
                                               if (FeedbackPanel* f = feedbackRef.Get()) f->SavePicture();
                                           });
    // The two buttons' lower edges are 20 spacings apart, which has to stay above the button
    // height of 112 or they overlap.
    Place(&save->gameObject(), {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {600.0f, 112.0f}, {0.0f, theme.spacing * 24.0f});
    engine::Ref<GameObject> panelRef(panel);
    engine::ui::Button* close = LabelButton("close_button", card, theme.secondary, theme.text, theme.buttonSize,
                                            "Close", [panelRef] {
                                                // Closing only hides the panel. It stays in the
                                                // page, and the window can show it again through
                                                // m_feedbackPanel.
                                                if (GameObject* p = panelRef.Get()) p->SetActive(false);
                                            });
    Place(&close->gameObject(), {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {600.0f, 112.0f}, {0.0f, theme.spacing * 4.0f});
    panel->SetActive(false);
    return panel;
}

}  // namespace

SettingsWindow* BuildSettingsPage(GameObject* parent) {
    const UiTheme& theme = UiTheme::Current();
    GameObject* page = Filled("mainMenu_moreTab", parent);
    Card(page, theme.background);

    GameObject *vibroRightRow = nullptr, *vibroWrongRow = nullptr;
    // The second argument is the row's place. To insert a row, renumber those after it, since
    // positions come from this number and not from the order of the calls.
    Switcher* vibroRight = SwitchRow(page, 0, "Vibrate on a right tap", &SettingsWindow::VibroRightButtonClick, &vibroRightRow);
    Switcher* vibroWrong = SwitchRow(page, 1, "Vibrate on a wrong tap", &SettingsWindow::VibroWrongButtonClick, &vibroWrongRow);
    Switcher* sounds = SwitchRow(page, 2, "Sounds and music", &SettingsWindow::SoundButtonClick, nullptr);
    Switcher* highlight = SwitchRow(page, 3, "Highlight the colour's cells", &SettingsWindow::HighlightCellsClick, nullptr);
    Switcher* loupe = SwitchRow(page, 4, "Magnifier", &SettingsWindow::LoupeClick, nullptr);
    ButtonRow(page, 5, "How to play (2D)", &SettingsWindow::TutorialButtonClick);
    ButtonRow(page, 6, "How to play (3D)", &SettingsWindow::Tutorial3DButtonClick);
    ButtonRow(page, 7, "Rate us", &SettingsWindow::RateUsButtonClick);
    ButtonRow(page, 8, "Help", &SettingsWindow::OpenHelpWindow);
    ButtonRow(page, 9, "Share the app", &SettingsWindow::ShareAppButtonClick);
    ButtonRow(page, 10, "Terms of use", &SettingsWindow::TermsButtonClick);
    ButtonRow(page, 11, "Privacy policy", &SettingsWindow::PrivacyButtonClick);
    ButtonRow(page, 12, "Feedback", &SettingsWindow::FeedBackButtonClick);
    ButtonRow(page, 13, "More apps", &SettingsWindow::MoreAppsButtonClick);
    // Built after the rows so that it lies over them when shown.
    GameObject* feedback = BuildFeedbackPanel(page);

    // Added last, when the rows, switches and panel it refers to are there. From here on the
    // handlers made by OnSettings find their target.
    return page->AddComponentWith<SettingsWindow>([&](SettingsWindow& s) {
        s.m_openStyle = WindowOpenStyle::FromRight;
        s.m_vibroRightPart = vibroRightRow;
        s.m_vibroWrongPart = vibroWrongRow;
        s.m_vibroRightSwitcher = vibroRight;
        s.m_vibroWrongSwitcher = vibroWrong;
        s.m_soundsSwitcher = sounds;
        s.m_highlightCellsSwitcher = highlight;
        s.m_loupeSwitcher = loupe;
        s.m_feedbackPanel = feedback;
    });
}

HelpWindow* BuildHelpWindow(GameObject* parent) {
    const UiTheme& theme = UiTheme::Current();
    GameObject* root = Filled(WindowTemplateLoader::kHelpWindow, parent);
    Card(root, theme.background);
    GameObject* header = engine::ui::CreateUiObject("header", root);
    Place(header, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, kHeader});
    Card(header, theme.surface);
    Label(Filled("title", header), theme.titleSize, theme.text, TextAnchor::MiddleCenter, "Help");

    GameObject* scrollObject = engine::ui::CreateUiObject("scroll", root);
    Place(scrollObject, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f});
    // The scroll area first fills the whole window; pulling its top edge down by the header's
    // height keeps the text from running under the header.
    engine::ui::RectTransform::Of(*scrollObject)->SetOffsetMax({0.0f, -kHeader});
    Card(scrollObject, theme.background);
    scrollObject->AddComponent<engine::ui::RectMask>();
    auto* scroll = scrollObject->AddComponent<engine::ui::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    GameObject* contentObject = engine::ui::CreateUiObject("content", scrollObject);
    // Stretched across the width and pinned to the top with no height of its own: the size fitter
    // below sets that from the children, so the scroll length follows the text added later.
    Place(contentObject, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f});
    Card(contentObject, {1.0f, 1.0f, 1.0f, 0.0f});
    auto* layout = contentObject->AddComponent<engine::ui::VerticalLayoutGroup>();
    // Padding is in whole units, so a fraction is cut off: a spacing of 8.5 gives 42, not 42.5.
    const int pad = static_cast<int>(theme.spacing * 5.0f);
    layout->SetPadding({pad, pad, pad, pad});
    layout->SetSpacing(theme.spacing * 3.0f);
    layout->SetChildControlWidth(true);
    layout->SetChildControlHeight(true);
    layout->SetChildForceExpandWidth(true);
    // Without this, spare height would be shared out among the paragraphs and spread them apart.
    layout->SetChildForceExpandHeight(false);
    contentObject->AddComponent<engine::ui::ContentSizeFitter>()->SetVerticalFit(
        engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetContent(engine::ui::RectTransform::Of(*contentObject));
    auto* swipe = contentObject->AddComponent<SwipeReceiver>();

    // First child of the column, so it stays above the paragraphs and links that are added to the
    // content later.
    GameObject* logo = engine::ui::CreateUiObject("logo", contentObject);
    Label(logo, theme.titleSize, theme.primary, TextAnchor::MiddleCenter, "Tesselka");
    logo->AddComponent<engine::ui::LayoutElement>()->SetPreferredHeight(theme.spacing * 16.0f);

    auto* window = root->AddComponentWith<HelpWindow>([&](HelpWindow& w) {
        w.m_openStyle = WindowOpenStyle::FromRight;
        w.m_scrollRect = scroll;
        w.m_content = contentObject;
        w.m_logo = logo;
        w.m_swipeReceiver = swipe;
        // Called after this builder has returned, so it captures nothing and asks for the theme
        // itself. The label comes back empty for the caller to fill.
        w.m_helpText = [](GameObject* content) -> engine::ui::Text* {
            const UiTheme& t = UiTheme::Current();
            GameObject* paragraph = engine::ui::CreateUiObject("paragraph", content, false);
            return Label(paragraph, t.bodySize, t.text, TextAnchor::UpperLeft, "");
        };
        w.m_linkTemplate = [](GameObject* content) -> GameObject* {
            const UiTheme& t = UiTheme::Current();
            GameObject* link = engine::ui::CreateUiObject("link", content, false);
            engine::ui::Text* label = Label(link, t.bodySize, t.primary, TextAnchor::UpperLeft, "");
            // The label is the link's only graphic, so it has to take raycasts itself for the
            // button to be tapped.
            label->SetRaycastTarget(true);
            link->AddComponent<engine::ui::Button>()->SetTargetGraphic(label);
            return link;
        };
    });
    // The close button comes after the window component because its handler needs a Ref to it.
    engine::Ref<HelpWindow> windowRef(window);
    engine::ui::Button* close = IconButton("close_button", header, "ui/back", theme.text, [windowRef] {
        if (HelpWindow* w = windowRef.Get()) w->CloseButtonClick();
    });
    Place(&close->gameObject(), {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {96.0f, 96.0f}, {theme.spacing * 3.0f, 0.0f});
    root->SetActive(false);
    return window;
}

// Has to run before the help window is first asked for by name. The lambda is there because a
// template returns the root object, while BuildHelpWindow returns the component on it.
void RegisterSettingsTemplates() {
    engine::Templates::Register(WindowTemplateLoader::kHelpWindow,
                                [](GameObject* parent) -> GameObject* { return &BuildHelpWindow(parent)->gameObject(); });
}

}  // namespace tesselka::library_templates
