/*
 * Builds two panels in code as object trees: a canvas root scaled from the reference resolution,
 * images and labels coloured from the current theme, then the controlling component. Register
 * hands both builders to the template registry, so it has to run before either name is
 * instantiated. Each builder makes the child objects first and passes them to the component
 * through a setup callback; the action sheet then connects its button clicks to that component.
 * Small helpers share the placement, fill and label steps between the panels.
 */
#include "src/ui/UiTemplates.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/ui/ActionSheetButton.h"
#include "src/ui/ActionSheetUI.h"
#include "src/ui/BestFit.h"
#include "src/ui/MessagePanel.h"
#include "src/ui/Popup.h"
#include "src/ui/UiTheme.h"

namespace tesselka {
namespace {

using engine::GameObject;
using engine::ui::RectTransform;

// The plane behind a standing message: it takes the touches and shows
// next to nothing, so it is no colour of the look.
constexpr engine::Color kTouchBlocker{0.0f, 0.0f, 0.0f, 0.01f};
// The fitting range of a dialog message, up to the theme's body size.
constexpr int kMessageMinSize = 28;

// A root of its own canvas, scaled from the reference resolution.
GameObject* MakeCanvasRoot(const std::string& name, GameObject* parent, int sortingOrder) {
    GameObject* root = engine::ui::CreateUiObject(name, parent);
    auto* scaler = root->AddComponent<engine::ui::CanvasScaler>();
    scaler->SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({UiTemplates::kReferenceWidth, UiTemplates::kReferenceHeight});
    // Halfway between matching the width and matching the height, so neither side alone sets the
    // scale on screens of another shape.
    scaler->SetMatchWidthOrHeight(0.5f);
    auto* canvas = root->AddComponent<engine::ui::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    canvas->SetOverrideSorting(true);
    return root;
}

RectTransform* Place(GameObject* object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position,
                     glm::vec2 sizeDelta) {
    // The size delta is added to the span between the anchors: with equal anchors it is the size
    // itself, with anchors 0 to 1 it is the difference from the parent's size. The position is
    // measured from the anchors to the pivot.
    RectTransform* rect = RectTransform::Of(*object);
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(sizeDelta);
    rect->SetAnchoredPosition(position);
    return rect;
}

GameObject* Stretched(const std::string& name, GameObject* parent, float inset = 0.0f) {
    GameObject* object = engine::ui::CreateUiObject(name, parent);
    // The inset is taken off both sides, hence the factor 2: an inset of 24 makes the object 48
    // smaller each way, and the centred pivot leaves 24 at every edge.
    Place(object, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset});
    return object;
}

engine::ui::Image* Fill(GameObject* object, engine::Color color) {
    auto* image = object->AddComponent<engine::ui::Image>();
    image->SetColor(color);
    return image;
}

engine::ui::Text* Label(GameObject* parent, const std::string& name, int size, engine::Color color, float inset,
                        engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleCenter) {
    GameObject* object = Stretched(name, parent, inset);
    auto* text = object->AddComponent<engine::ui::Text>();
    text->SetFontByName(UiTemplates::kLabelFont);
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetAlignment(alignment);
    // The label lies over its plate or button and must not catch the touches meant for what is
    // beneath it.
    text->SetRaycastTarget(false);
    return text;
}

engine::ui::Button* MakeButton(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                               glm::vec2 size, engine::Color back, engine::Color labelColor, int fontSize) {
    GameObject* object = engine::ui::CreateUiObject(name, parent);
    // One point serves as both anchors, so `size` is the button's real size and `position` is its
    // centre.
    Place(object, anchor, anchor, {0.5f, 0.5f}, position, size);
    auto* image = Fill(object, back);
    Label(object, "Text", fontSize, labelColor, 12.0f);
    auto* button = object->AddComponent<engine::ui::Button>();
    // The button's own plate is its target graphic; the label is a child and keeps its colour
    // apart from it.
    button->SetTargetGraphic(image);
    return button;
}

}  // namespace

void UiTemplates::Register() {
    engine::Templates::Register(kActionSheet, &BuildActionSheet);
    engine::Templates::Register(kMessagePanel, &BuildMessagePanel);
}

GameObject* UiTemplates::BuildActionSheet(GameObject* parent) {
    const UiTheme& theme = UiTheme::Current();
    GameObject* root = MakeCanvasRoot("ActionSheet", parent, kActionSheetSortingOrder);

    // The shade takes every touch that misses the sheet's buttons.
    Fill(Stretched("Shade", root), theme.shade);

    // Choice buttons from the bottom up: button 0 (the last title, "cancel")
    // stands apart at the bottom.
    constexpr int kChoiceButtons = 4;
    std::vector<engine::ui::Button*> choices;
    for (int k = 0; k < kChoiceButtons; ++k) {
        // Centres for k = 0 to 3 are 110, 290, 440 and 590. With a height of 136, button 0 covers
        // 42 to 178 and button 1 starts at 222, a gap of 44; the others are 14 apart. A change of
        // height has to go with the step of 150.
        const float y = 40.0f + 70.0f + 150.0f * static_cast<float>(k) + (k > 0 ? 30.0f : 0.0f);
        engine::ui::Button* button =
            MakeButton(root, "Choice" + std::to_string(k), {0.5f, 0.0f}, {0.0f, y}, {1000.0f, 136.0f}, theme.surface,
                       k == 0 ? theme.danger : theme.primary, theme.buttonSize);
        button->gameObject().AddComponent<ActionSheetButton>();
        // The choices start hidden, as does the question panel below, so a fresh sheet shows
        // neither kind of content until it is told which one to present.
        button->gameObject().SetActive(false);
        choices.push_back(button);
    }

    GameObject* question = engine::ui::CreateUiObject("QuestionPanel", root);
    Place(question, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900.0f, 600.0f});
    Fill(question, theme.surface);
    GameObject* titleArea = engine::ui::CreateUiObject("Title", question);
    // Hung from the panel's top edge: 30 below it, 110 high and 900 - 60 = 840 wide, so it covers
    // 460 to 570 from the bottom of the 600 high panel.
    Place(titleArea, {0, 1}, {1, 1}, {0.5f, 1.0f}, {0, -30}, {-60.0f, 110.0f});
    engine::ui::Text* title = Label(titleArea, "Text", theme.titleSize, theme.text, 0.0f);
    GameObject* messageArea = engine::ui::CreateUiObject("Message", question);
    // 600 - 320 = 280 high and moved up by 20, so it covers 180 to 460 from the bottom: it ends
    // where the title begins and leaves 20 above the buttons, which reach up to 160. The three
    // areas have to be changed together.
    Place(messageArea, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 20}, {-80.0f, -320.0f});
    engine::ui::Text* message = Label(messageArea, "Text", theme.bodySize, theme.text, 0.0f);
    message->SetLineSpacing(1.1f);
    message->gameObject().AddComponentWith<BestFit>([&theme](BestFit& fit) {
        fit.m_minSize = kMessageMinSize;
        fit.m_maxSize = theme.bodySize;
    });
    // The pair covers -410 to -20 and 20 to 410 across the panel, a gap of 40 in the middle.
    engine::ui::Button* no = MakeButton(question, "ButtonNo", {0.5f, 0.0f}, {-215.0f, 100.0f}, {390.0f, 120.0f},
                                        theme.secondary, theme.text, theme.buttonSize);
    engine::ui::Button* yes = MakeButton(question, "ButtonYes", {0.5f, 0.0f}, {215.0f, 100.0f}, {390.0f, 120.0f},
                                         theme.primary, theme.onPrimary, theme.buttonSize);
    // 820 wide at the same height, it covers the same ground as the pair above, so it can stand in
    // for them as a single answer but not beside them.
    engine::ui::Button* yes2 = MakeButton(question, "ButtonYes2", {0.5f, 0.0f}, {0.0f, 100.0f}, {820.0f, 120.0f},
                                          theme.primary, theme.onPrimary, theme.buttonSize);
    question->SetActive(false);

    // The callback captures this builder's locals by reference, so it has to run before the
    // builder returns. The buttons go in by ascending k, which keeps the list index equal to the
    // number reported by the click listeners.
    auto* sheet = root->AddComponentWith<ActionSheetUI>([&](ActionSheetUI& ui) {
        for (engine::ui::Button* button : choices) ui.buttons.emplace_back(button);
        ui.questionPanel = question;
        ui.questionTitle = title;
        ui.questionMessage = message;
        ui.buttonNo = no;
        ui.buttonYes = yes;
        ui.buttonYes2 = yes2;
    });
    // The listeners hold this reference instead of a raw pointer and test it on each click, so a
    // click after the component is gone does nothing. k is captured by value, giving each button
    // its own number.
    engine::Ref<ActionSheetUI> ref(sheet);
    for (int k = 0; k < kChoiceButtons; ++k) {
        choices[static_cast<std::size_t>(k)]->OnClick().AddListener([ref, k] {
            if (ActionSheetUI* ui = ref.Get()) ui->OnButtonClick(k);
        });
    }
    no->OnClick().AddListener([ref] {
        if (ActionSheetUI* ui = ref.Get()) ui->OnButtonCancel();
    });
    yes->OnClick().AddListener([ref] {
        if (ActionSheetUI* ui = ref.Get()) ui->OnButtonOK();
    });
    yes2->OnClick().AddListener([ref] {
        if (ActionSheetUI* ui = ref.Get()) ui->OnButtonOK2();
    });
    return root;
}

GameObject* UiTemplates::BuildMessagePanel(GameObject* parent) {
    const UiTheme& theme = UiTheme::Current();
    GameObject* root = MakeCanvasRoot("MessagePanel", parent, kMessagePanelSortingOrder);
    // The popup works on this inner object while the MessagePanel component sits on the root and
    // refers to it.
    GameObject* holder = Stretched("Popup", root);

    GameObject* blockPlane = Stretched("BlockPlane", holder);
    Fill(blockPlane, kTouchBlocker);
    // Off at first, so a fresh panel doesn't block the touches of the screens beneath it.
    blockPlane->SetActive(false);

    GameObject* plate = engine::ui::CreateUiObject("Plate", holder);
    // Anchored and pivoted at the top edge: at y = 220 its top is 220 above the canvas and its
    // bottom, 170 lower, still 50 above, so it starts out of sight.
    Place(plate, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, 220}, {960.0f, 170.0f});
    Fill(plate, theme.surface);
    engine::ui::Text* message = Label(plate, "Message", theme.bodySize, theme.text, 24.0f);

    auto* popup = holder->AddComponentWith<Popup>([&](Popup& p) {
        p.m_messagePanel = RectTransform::Of(*plate);
        p.m_message = message;
        p.m_blockPlane = blockPlane;
        // Opened, the plate covers 70 to 240 below the top edge. The closed position repeats the
        // one the plate was placed at, so the two have to change together.
        p.m_messageOpenedPos = {0.0f, -70.0f};
        p.m_messageClosedPos = {0.0f, 220.0f};
    });
    // Called after the callback has filled in the plate, message, plane and positions, so Init can
    // rely on them.
    popup->Init();
    root->AddComponentWith<MessagePanel>([popup](MessagePanel& panel) { panel.messagePanel = popup; });
    return root;
}

}  // namespace tesselka
