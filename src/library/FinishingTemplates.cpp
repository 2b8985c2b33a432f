/*
 * Builds the object trees of the filter window, the share window and the strip's thumbnail in
 * code. Register ties the three build functions to template names, under which they can then be
 * instantiated. Each function lays out its children with the small helpers below, adds the window
 * or element component with its references filled in, and connects the buttons last. The trees are
 * returned inactive. Sizes that do not come from the theme are the constants here and in the
 * shared template classes.
 */
#include "src/library/FinishingTemplates.h"

#include <string>

#include "engine/render/Resources.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/library/FilterElement.h"
#include "src/library/FilterWIndowInputReceiver.h"
#include "src/library/FilterWindow.h"
#include "src/library/ShareWindow.h"
#include "src/ui/Popup.h"
#include "src/ui/PositScrollRect.h"
#include "src/ui/TranslatableText.h"
#include "src/ui/UiTemplates.h"
#include "src/ui/UiTheme.h"
#include "src/ui/WindowTemplateLoader.h"
#include "src/workbook2d/PaletteTemplates.h"

namespace tesselka {
namespace {

using engine::GameObject;
using engine::ui::RectTransform;

// Both windows hang their content below this bar, so a change moves the picture and what is
// positioned under it as well.
constexpr float kTopBar = 160.0f;
constexpr float kRoundButton = 112.0f;
constexpr float kSliceBorder = 20.0f;
constexpr float kStripHeight = 280.0f;
// The gap between neighbouring thumbnails. At full size their left edges would be 150 + 48 = 198
// apart; scaled-down ones stand closer.
constexpr float kStripSpacing = 48.0f;

// The object needs a RectTransform, since the result is used unchecked. With equal anchors
// sizeDelta is the size itself; with stretched anchors it is added to the span between them, so 0
// fills the parent and a negative value shrinks it.
RectTransform* Place(GameObject* object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position,
                     glm::vec2 sizeDelta) {
    RectTransform* rect = RectTransform::Of(*object);
    rect->SetPivot(pivot);
    rect->SetLayoutValues(anchorMin, anchorMax, sizeDelta, position);
    return rect;
}

// Window roots and thumbnails are created with active set to false; BuildStrip switches on its
// thumbnail copies itself.
GameObject* Child(const std::string& name, GameObject* parent, bool active = true) {
    return engine::ui::CreateUiObject(name, parent, active);
}

GameObject* Cover(const std::string& name, GameObject* parent, float inset = 0.0f) {
    GameObject* object = Child(name, parent);
    // The inset is taken off both sides, hence the factor of two: an inset of 20 makes the object
    // 40 narrower and 40 lower than its parent, with the centred pivot leaving 20 on each side.
    Place(object, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2.0f * inset, -2.0f * inset});
    return object;
}

engine::ui::Image* Fill(GameObject* object, engine::Color color) {
    auto* image = object->AddComponent<engine::ui::Image>();
    image->SetColor(color);
    return image;
}

engine::ui::Image* Picture(GameObject* object, const char* art, engine::Color color, float border = 0.0f) {
    auto* image = object->AddComponent<engine::ui::Image>();
    image->SetSprite(PaletteTemplates::UiSprite(art, border));
    // Sliced drawing keeps the corners at their own size while the middle stretches, so one
    // rounded sprite serves plates of different sizes. Without a border the sprite is drawn as a
    // plain image.
    if (border > 0.0f) image->SetType(engine::ui::Image::Type::Sliced);
    image->SetColor(color);
    return image;
}

engine::ui::Text* Label(GameObject* object, int size, engine::Color color) {
    auto* text = object->AddComponent<engine::ui::Text>();
    text->SetFontByName(UiTemplates::kLabelFont);
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    // Labels lie on top of button plates; as touch targets they would stand in the way of the
    // plate beneath.
    text->SetRaycastTarget(false);
    return text;
}

// A text button on a rounded plate; the label is a localization key.
engine::ui::Button* TextButton(GameObject* parent, const std::string& name, const char* key, glm::vec2 anchor,
                               glm::vec2 position, glm::vec2 size, engine::Color back, engine::Color labelColor) {
    const UiTheme& theme = UiTheme::Current();
    GameObject* object = Child(name, parent);
    Place(object, anchor, anchor, {0.5f, 0.5f}, position, size);
    engine::ui::Image* plate = Picture(object, "rounded", back, kSliceBorder);
    GameObject* labelObject = Cover("Text", object, theme.spacing);
    // The key is set as the text before TranslatableText is added, so the component finds it
    // already in place.
    Label(labelObject, theme.buttonSize, labelColor)->SetText(key);
    labelObject->AddComponent<TranslatableText>();
    auto* button = object->AddComponent<engine::ui::Button>();
    // The plate is the graphic the button acts on, since the label takes no touches.
    button->SetTargetGraphic(plate);
    return button;
}

// A round button with an icon.
engine::ui::Button* IconButton(GameObject* parent, const std::string& name, const char* icon, glm::vec2 anchor,
                               glm::vec2 position, engine::Color back, engine::Color iconColor) {
    GameObject* object = Child(name, parent);
    Place(object, anchor, anchor, {0.5f, 0.5f}, position, {kRoundButton, kRoundButton});
    engine::ui::Image* plate = Picture(object, "circle", back);
    // The inset is 112 x 0.22 = 24.64 on each side, which leaves an icon of about 63 inside the
    // circle.
    GameObject* iconObject = Cover("Icon", object, kRoundButton * 0.22f);
    Picture(iconObject, icon, iconColor)->SetRaycastTarget(false);
    auto* button = object->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(plate);
    return button;
}

// Fills its parent with the theme's background and stays inactive until the window is opened.
GameObject* WindowRoot(const std::string& name, GameObject* parent) {
    GameObject* root = Child(name, parent, false);
    Place(root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Fill(root, UiTheme::Current().background);
    return root;
}

// The work's two layers over a square: the picture (the grey material is
// the window's) and the filter overlay, which takes no touches.
void WorkLayers(GameObject* frame, engine::ui::RawImage*& image, engine::ui::RawImage*& overlay) {
    GameObject* imageObject = Cover("Image", frame);
    image = imageObject->AddComponent<engine::ui::RawImage>();
    // Created after the picture because it has to lie over it. Both cover the same frame, so equal
    // texture rectangles show the same part.
    GameObject* overlayObject = Cover("Filter", frame);
    overlay = overlayObject->AddComponent<engine::ui::RawImage>();
    overlay->SetRaycastTarget(false);
    // Without a texture the overlay has nothing to show; the window enables it once it has a
    // filter.
    overlay->SetEnabled(false);
}

// The window's own message strip, sliding down from above the top edge.
Popup* MessageStrip(GameObject* root) {
    const UiTheme& theme = UiTheme::Current();
    GameObject* holder = Cover("Popup", root);
    GameObject* plate = Child("Plate", holder);
    // The pivot is on the plate's top edge, so at 220 above the parent's top a plate 168 high ends
    // 52 above it, out of view. The closed position below repeats this 220, and the two have to
    // change together.
    Place(plate, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, 220}, {960.0f, 168.0f});
    Picture(plate, "rounded", theme.surface, kSliceBorder)->SetRaycastTarget(false);
    GameObject* messageObject = Cover("Message", plate, theme.spacing * 3.0f);
    engine::ui::Text* message = Label(messageObject, theme.bodySize, theme.text);
    auto* popup = holder->AddComponentWith<Popup>([&](Popup& p) {
        p.m_messagePanel = RectTransform::Of(*plate);
        p.m_message = message;
        // Negative, so the opened plate hangs four spacings below the top edge.
        p.m_messageOpenedPos = {0.0f, -theme.spacing * 4.0f};
        p.m_messageClosedPos = {0.0f, 220.0f};
    });
    // Comes after the references and both positions are set, so that Init can use them.
    popup->Init();
    return popup;
}

}  // namespace

// Must run before one of these names is instantiated; FilterWindow asks for the thumbnail by name
// while it builds its strip.
void FinishingTemplates::Register() {
    engine::Templates::Register(WindowTemplateLoader::kFilterWindow, &BuildFilterWindow);
    engine::Templates::Register(WindowTemplateLoader::kShareWindow, &BuildShareWindow);
    engine::Templates::Register(FilterWindow::kFilterElementTemplate, &BuildFilterElement);
}

// Used in two ways: as the registered template behind the strip's copies, and called directly by
// BuildFilterWindow for the inactive sample that marks where the copies go.
GameObject* FinishingTemplates::BuildFilterElement(GameObject* parent) {
    const UiTheme& theme = UiTheme::Current();
    GameObject* root = Child("FilterElement", parent, false);
    Place(root, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {FilterElement::kSize, FilterElement::kSize});
    // The layout size starts at the full side, the same values FilterElement::Scale sets for the
    // centred thumbnail.
    auto* layout = root->AddComponent<engine::ui::LayoutElement>();
    layout->SetPreferredWidth(FilterElement::kSize);
    layout->SetMinWidth(FilterElement::kSize);
    engine::ui::Image* plate = Fill(root, theme.surface);
    auto* image = Cover("Image", root, theme.spacing)->AddComponent<engine::ui::RawImage>();
    image->SetRaycastTarget(false);
    // Covers the whole thumbnail, including the margin around the image. FilterElement::Scale
    // later changes its alpha only, so the theme's shade colour is kept.
    engine::ui::Image* dark = Fill(Cover("Dark", root), theme.shade);
    dark->SetRaycastTarget(false);
    auto* button = root->AddComponent<engine::ui::Button>();
    // The image and the dark plane let touches through, so the plate behind them is what receives
    // the click.
    button->SetTargetGraphic(plate);
    auto* element = root->AddComponentWith<FilterElement>([&](FilterElement& e) {
        e.m_layoutElement = layout;
        e.m_image = image;
        e.m_dark = dark;
    });
    engine::Ref<FilterElement> ref(element);
    // The button reaches the element through a Ref, and Click then raises the element's own event,
    // to which the filter window listens.
    button->OnClick().AddListener([ref] {
        if (FilterElement* e = ref.Get()) e->Click();
    });
    return root;
}

// Lays the window out from the top down: the bar with its two buttons, the picture, the filter's
// name; the strip is anchored to the bottom edge instead. The window component is added once the
// parts it refers to exist.
GameObject* FinishingTemplates::BuildFilterWindow(GameObject* parent) {
    const UiTheme& theme = UiTheme::Current();
    GameObject* root = WindowRoot("FilterWindow", parent);

    // Half the button's width is added because the position is that of its centre: the left edge
    // ends up two spacings from the side. Half the bar's height centres it vertically.
    engine::ui::Button* close = IconButton(root, "CloseButton", "plate_close", {0, 1},
                                           {theme.spacing * 2.0f + kRoundButton / 2.0f, -kTopBar / 2.0f},
                                           theme.secondary, theme.text);
    engine::ui::Button* ok = TextButton(root, "OkButton", "ok", {1, 1}, {-theme.spacing * 14.0f, -kTopBar / 2.0f},
                                        {208.0f, 112.0f}, theme.primary, theme.onPrimary);

    // The picture, framed by pan and zoom; touches on it go to the receiver.
    GameObject* frame = Child("Picture", root);
    Place(frame, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -kTopBar - theme.spacing * 2.0f},
          {kFilterPictureSide, kFilterPictureSide});
    engine::ui::RawImage* image = nullptr;
    engine::ui::RawImage* overlay = nullptr;
    WorkLayers(frame, image, overlay);
    // Sits on the picture object itself, because the overlay above takes no touches and lets them
    // through to it.
    auto* input = image->gameObject().AddComponent<FilterWIndowInputReceiver>();

    GameObject* nameObject = Child("FilterName", root);
    // The picture ends two spacings plus its side below the bar, and the name starts six spacings
    // plus that side below it, so four spacings lie between them.
    Place(nameObject, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f},
          {0, -kTopBar - kFilterPictureSide - theme.spacing * 6.0f}, {kFilterPictureSide, 80.0f});
    engine::ui::Text* name = Label(nameObject, theme.titleSize, theme.text);

    // The strip of thumbnails, the centred one largest and undimmed.
    GameObject* scrollObject = Child("Strip", root);
    Place(scrollObject, {0, 0}, {1, 0}, {0.5f, 0}, {0, theme.spacing * 10.0f}, {0, kStripHeight});
    scrollObject->AddComponent<engine::ui::Image>()->SetColor(theme.surface);
    // Clips the thumbnails that are scrolled beyond the strip.
    scrollObject->AddComponent<engine::ui::RectMask>();
    // The strip puts a thumbnail's left edge where its content starts: the
    // content starts half a centred thumbnail left of the middle, so the
    // current thumbnail stands in the middle.
    GameObject* origin = Child("Origin", scrollObject);
    // A point of zero width, stretched over the strip's height and set 75 left of the middle. A
    // full-size thumbnail starting there reaches from -75 to 75.
    Place(origin, {0.5f, 0}, {0.5f, 1}, {0, 0.5f}, {-FilterElement::kSize / 2.0f, 0}, {0, 0});
    GameObject* contentObject = Child("Content", origin);
    RectTransform* content =
        Place(contentObject, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {UiTemplates::kReferenceWidth, 0});
    auto* group = contentObject->AddComponent<engine::ui::HorizontalLayoutGroup>();
    group->SetChildAlignment(engine::ui::TextAnchor::MiddleLeft);
    // The group only sets positions. If it also controlled or stretched the thumbnails, it would
    // override the sizes that FilterElement::Scale gives them.
    group->SetChildControlWidth(false);
    group->SetChildControlHeight(false);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    group->SetSpacing(kStripSpacing);
    // Built inside the content because BuildStrip takes the sample's parent as the parent of its
    // copies. It remains inactive and is not an entry of the strip itself.
    GameObject* sample = BuildFilterElement(contentObject);
    auto* strip = scrollObject->AddComponentWith<PositScrollRect>([&](PositScrollRect& s) {
        s.SetContent(content);
        s.SetHorizontal(true);
        s.SetVertical(false);
        // These two settings control the scaling that the strip reports through OnScaleElement,
        // which reaches the thumbnails by way of FilterWindow::OnScaleHandler.
        s.Scale = kStripScale;
        s.DistForScale = kStripScaleDistance;
        // The thumbnails differ in width as they scale: pages are found by their own widths.
        s.DynamicSize = true;
    });

    // The references are filled in by the callback, in one place, and FilterWindow::Awake relies
    // on the strip, the receiver and the two images set here.
    auto* window = root->AddComponentWith<FilterWindow>([&](FilterWindow& w) {
        w.m_openStyle = WindowOpenStyle::FromRight;
        w.m_positScrollRect = strip;
        w.m_image = image;
        w.m_filterImage = overlay;
        w.m_filterName = name;
        w.m_filterElementTemplate = sample->GetComponent<FilterElement>();
        // The thumbnail of no filter: the close mark.
        w.m_emptyFilter = engine::Resources::LoadTexture("ui/plate_close");
        w.m_emptyFilterColor = theme.textSecondary;
        w.m_inputReceiver = input;
    });
    engine::Ref<FilterWindow> ref(window);
    ok->OnClick().AddListener([ref] {
        if (FilterWindow* w = ref.Get()) w->OkButtonClick();
    });
    close->OnClick().AddListener([ref] {
        if (FilterWindow* w = ref.Get()) w->CloseButtonClick();
    });
    return root;
}

// Follows the filter window's layout but shows the finished framing only: the picture, two rows of
// buttons below it, OK at the bottom and a message strip.
GameObject* FinishingTemplates::BuildShareWindow(GameObject* parent) {
    const UiTheme& theme = UiTheme::Current();
    GameObject* root = WindowRoot("ShareWindow", parent);

    engine::ui::Button* close = IconButton(root, "CloseButton", "back", {0, 1},
                                           {theme.spacing * 2.0f + kRoundButton / 2.0f, -kTopBar / 2.0f},
                                           theme.secondary, theme.text);
    GameObject* titleObject = Child("Title", root);
    Place(titleObject, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {0, -kTopBar / 2.0f}, {700.0f, kTopBar});
    engine::ui::Text* title = Label(titleObject, theme.titleSize, theme.text);

    GameObject* frame = Child("Picture", root);
    Place(frame, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -kTopBar - theme.spacing * 2.0f},
          {kSharePictureSide, kSharePictureSide});
    engine::ui::RawImage* image = nullptr;
    engine::ui::RawImage* overlay = nullptr;
    WorkLayers(frame, image, overlay);
    // The framing cannot be changed in this window, so no input receiver is added and the picture
    // takes no touches.
    image->SetRaycastTarget(false);

    // The sum runs from the top edge down: the bar, two spacings, the picture, six spacings, and
    // then 60, half the height of a 120 high button, since TextButton positions the centre.
    const float actionsY = -kTopBar - theme.spacing * 2.0f - kSharePictureSide - theme.spacing * 6.0f - 60.0f;
    // Two buttons 400 wide centred at -220 and 220 leave a gap of 40 in the middle and span 840
    // together.
    engine::ui::Button* save = TextButton(root, "SaveButton", "save_picture", {0.5f, 1.0f}, {-220.0f, actionsY},
                                          {400.0f, 120.0f}, theme.secondary, theme.text);
    engine::ui::Button* share = TextButton(root, "ShareButton", "share_button", {0.5f, 1.0f}, {220.0f, actionsY},
                                           {400.0f, 120.0f}, theme.secondary, theme.text);

    // Two social-network buttons, shown greyed out; they offer nothing.
    const float socialY = actionsY - 120.0f - theme.spacing * 6.0f;
    engine::ui::Button* facebook = TextButton(root, "FacebookButton", "f", {0.5f, 1.0f}, {-90.0f, socialY},
                                              {kRoundButton, kRoundButton}, theme.secondary, theme.textSecondary);
    engine::ui::Button* instagram = TextButton(root, "InstButton", "ig", {0.5f, 1.0f}, {90.0f, socialY},
                                               {kRoundButton, kRoundButton}, theme.secondary, theme.textSecondary);

    // Anchored to the bottom edge, so its distance from the rows above depends on the window's
    // height.
    engine::ui::Button* ok = TextButton(root, "OkButton", "ok", {0.5f, 0.0f}, {0, theme.spacing * 20.0f},
                                        {820.0f, 136.0f}, theme.primary, theme.onPrimary);
    // Created after the other children so that a message lies over them when it slides in.
    Popup* popup = MessageStrip(root);

    auto* window = root->AddComponentWith<ShareWindow>([&](ShareWindow& w) {
        w.m_openStyle = WindowOpenStyle::FromRight;
        w.m_image = image;
        w.m_filterImage = overlay;
        w.m_popup = popup;
        w.m_title = title;
        w.m_facebookButton = facebook;
        w.m_instButton = instagram;
        // Collects the plate and the label of each social button into that button's own list, so
        // the window can treat all the graphics of one button together.
        for (engine::ui::Button* button : {facebook, instagram}) {
            auto& images = button == facebook ? w.m_facebookButtonImages : w.m_instButtonImages;
            images.emplace_back(button->gameObject().GetComponent<engine::ui::Image>());
            // "Text" is the name TextButton gives its label object. If it were renamed there, the
            // label would not be found and only the plate would be in the list.
            if (engine::Transform* label = button->transform().Find("Text")) {
                images.emplace_back(label->gameObject().GetComponent<engine::ui::Text>());
            }
        }
    });
    // OK leads to ReturnToMenu, while the button with the back icon calls CloseButtonClick, so the
    // two ways out of the window stay separate.
    engine::Ref<ShareWindow> ref(window);
    save->OnClick().AddListener([ref] {
        if (ShareWindow* w = ref.Get()) w->SaveButtonClick();
    });
    share->OnClick().AddListener([ref] {
        if (ShareWindow* w = ref.Get()) w->ShareButtonClick();
    });
    ok->OnClick().AddListener([ref] {
        if (ShareWindow* w = ref.Get()) w->ReturnToMenu();
    });
    close->OnClick().AddListener([ref] {
        if (ShareWindow* w = ref.Get()) w->CloseButtonClick();
    });
    return root;
}

}  // namespace tesselka
