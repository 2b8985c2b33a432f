/*
 * Builds the palette's UI objects in code: the paged colour strip with its cells and page dots,
 * the remaining-cells panel and the round tool buttons. Register files the builders under their
 * template keys, but they also reach one another directly: the panel builder calls the lasso and
 * bomb builders and gives its component the page and dot builders, and a page is given the cell
 * builder. A builder makes the child objects first and then adds the controlling component, whose
 * callback stores the references to them. Theme colours and sizes are read while an object is
 * being built.
 */
#include "src/workbook2d/PaletteTemplates.h"

#include <algorithm>
#include <string>

#include "engine/render/Resources.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Templates.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/ui/PositScrollRect.h"
#include "src/ui/UiTemplates.h"
#include "src/ui/UiTheme.h"
#include "src/workbook2d/ColorImage.h"
#include "src/workbook2d/ColorPointer.h"
#include "src/workbook2d/ColorsPage.h"
#include "src/workbook2d/ColorsPanel.h"
#include "src/workbook2d/ToolButtons.h"

namespace tesselka {
namespace {

using engine::GameObject;
using engine::ui::Image;
using engine::ui::RectTransform;

// The art's nine-slice borders: corners lie in the outer 32 pixels.
constexpr float kSliceBorder = 32.0f;
// Icons on the tool buttons, and the gap between a swatch and its cell.
constexpr float kToolIconSize = 80.0f;
constexpr float kSwatchInset = 4.0f;
// Must not exceed kSwatchInset: the outline's own inset is the difference, 4 - 2 = 2, and a
// negative one would push the outline past the edge of its cell.
constexpr float kOutlineWidth = 2.0f;
constexpr float kDotSize = 12.0f;
constexpr float kMarkShare = 0.55f;  // of the cell

// With both anchors on one point, sizeDelta is the object's size; with the anchors apart it is
// added to the span between them, which is how Cover gets its insets.
RectTransform* Place(GameObject* object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position,
                     glm::vec2 sizeDelta) {
    RectTransform* rect = RectTransform::Of(*object);
    rect->SetPivot(pivot);
    rect->SetLayoutValues(anchorMin, anchorMax, sizeDelta, position);
    return rect;
}

GameObject* Child(const std::string& name, GameObject* parent, bool active = true) {
    return engine::ui::CreateUiObject(name, parent, active);
}

// A child covering its parent, less `inset` on every side.
GameObject* Cover(const std::string& name, GameObject* parent, float inset = 0.0f, bool active = true) {
    GameObject* object = Child(name, parent, active);
    // The inset comes off the size twice, and the centred pivot shares the loss between the two
    // sides: an inset of 4 in a 100-unit parent gives a delta of -8 and a 92-unit child.
    Place(object, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2.0f * inset, -2.0f * inset});
    return object;
}

// A border above zero also switches the image to sliced drawing, so the corners keep their size
// when the box is stretched. The image is returned so that callers can turn off its raycast target
// where it lies over something clickable.
Image* Picture(GameObject* object, std::string_view art, engine::Color color, float border = 0.0f) {
    auto* image = object->AddComponent<Image>();
    image->SetSprite(PaletteTemplates::UiSprite(art, border));
    if (border > 0.0f) image->SetType(Image::Type::Sliced);
    image->SetColor(color);
    return image;
}

// Labels do not catch raycasts: a cell's title covers the whole swatch and would otherwise take
// the clicks meant for its button.
engine::ui::Text* Label(GameObject* object, int size, engine::Color color, engine::ui::TextAnchor alignment) {
    auto* text = object->AddComponent<engine::ui::Text>();
    text->SetFontByName(UiTemplates::kLabelFont);
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetAlignment(alignment);
    text->SetRaycastTarget(false);
    return text;
}

// Eases out with a little overshoot, for things that pop in.
float EaseOutBack(float t) {
    // The usual constant for an overshoot of about a tenth. At t = 0 the result is 1 - 2.70158 +
    // 1.70158 = 0, near t = 0.58 it peaks at about 1.1, and at t = 1 it is exactly 1.
    constexpr float c = 1.70158f;
    const float u = t - 1.0f;
    return 1.0f + (c + 1.0f) * u * u * u + c * u * u;
}

void SetScale(GameObject& object, float scale) { object.transform().SetLocalScale({scale, scale, 1.0f}); }

// A clip here is a function of time: the sampler sets the object's state outright for the time it
// is given and does not step on from the last frame. The samplers below clamp that time
// themselves, so one past the end gives the final state.
std::shared_ptr<engine::ui::AnimationClip> Clip(std::string name, float length,
                                                std::function<void(GameObject&, float)> sample) {
    auto clip = std::make_shared<engine::ui::AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->sample = std::move(sample);
    return clip;
}

// The remaining-cells panel pops in when a colour is chosen and fades out
// when its last cell is painted; its number gives a short pulse on change.
void AddRestPanelAnimations(GameObject& panel, GameObject& label) {
    constexpr float kPopSeconds = 0.25f, kFadeSeconds = 0.3f, kPulseSeconds = 0.2f;
    auto* animator = panel.AddComponent<engine::ui::Animator>();
    animator->AddState(ColorsPanel::kRestPanelDefaultAni, Clip(ColorsPanel::kRestPanelDefaultAni, kPopSeconds,
                                                               [](GameObject& o, float time) {
                                                                   // The scale starts at 0.6, passes 1 to about 1.04
                                                                   // (0.6 + 0.4 * 1.1) and settles at 1. The alpha runs
                                                                   // twice as fast and is full at half time, 0.125 s,
                                                                   // so the overshoot is seen on an opaque panel.
                                                                   const float t = std::clamp(time / kPopSeconds, 0.0f, 1.0f);
                                                                   SetScale(o, 0.6f + 0.4f * EaseOutBack(t));
                                                                   if (auto* g = o.GetComponent<engine::ui::CanvasGroup>())
                                                                       g->SetAlpha(std::min(1.0f, 2.0f * t));
                                                               }));
    // Ends at scale 0.8 and alpha 0. The pop-in clip sets both values itself and finishes with
    // them at 1, so nothing has to be restored between the two.
    animator->AddState(ColorsPanel::kDisappear, Clip(ColorsPanel::kDisappear, kFadeSeconds, [](GameObject& o, float time) {
                           const float t = std::clamp(time / kFadeSeconds, 0.0f, 1.0f);
                           SetScale(o, 1.0f - 0.2f * t);
                           if (auto* g = o.GetComponent<engine::ui::CanvasGroup>()) g->SetAlpha(1.0f - t);
                       }));
    // The label has an animator of its own, so its pulse can run while the panel's animator is
    // busy with the pop-in or the fade.
    auto* pulse = label.AddComponent<engine::ui::Animator>();
    pulse->AddState(ColorsPanel::kResetTextChangeOnce,
                    Clip(ColorsPanel::kResetTextChangeOnce, kPulseSeconds, [](GameObject& o, float time) {
                        const float t = std::clamp(time / kPulseSeconds, 0.0f, 1.0f);
                        // A triangle wave: 1 at the start, 1.25 at half time (0.1 s) and 1 again
                        // at the end, so the label is left at its normal size.
                        SetScale(o, 1.0f + 0.25f * (1.0f - std::fabs(2.0f * t - 1.0f)));
                    }));
}

// The round plate every tool button stands on, with the ring its mode shows.
GameObject* ToolPlate(const std::string& name, GameObject* parent, engine::ui::Button*& button) {
    const UiTheme& theme = UiTheme::Current();
    GameObject* root = Child(name, parent);
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
          {PaletteTemplates::kToolButtonSize, PaletteTemplates::kToolButtonSize});
    Image* plate = Picture(root, "circle", theme.secondary);
    button = root->AddComponent<engine::ui::Button>();
    // The plate is the graphic the button tints. No click listener is added here, because the
    // component it should call is only created by the caller, which gets the button through the
    // reference parameter.
    button->SetTargetGraphic(plate);
    return root;
}

Image* ToolIcon(GameObject* parent, std::string_view art, const std::string& name = "Icon") {
    GameObject* icon = Child(name, parent);
    Place(icon, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kToolIconSize, kToolIconSize});
    Image* image = Picture(icon, art, UiTheme::Current().text);
    // The icon lies over the plate, so it has to let clicks through to it.
    image->SetRaycastTarget(false);
    return image;
}

// What the lasso and bomb buttons share: the plate, the icon, the ring
// shown while the mode is on, the hidden count texts and plus.
template <class T>
GameObject* BoosterButtonTemplate(const std::string& name, std::string_view art, GameObject* parent,
                                  engine::Ref<engine::ui::Text> T::*count, engine::Ref<engine::ui::Text> T::*countCopy) {
    // The two member pointers say which fields of T receive the count texts, since the lasso and
    // the bomb name theirs differently. Apart from those, T must offer m_activePointer, m_plus and
    // Click.
    const UiTheme& theme = UiTheme::Current();
    engine::ui::Button* button = nullptr;
    GameObject* root = ToolPlate(name, parent, button);
    ToolIcon(root, art);
    GameObject* pointer = Cover("ActivePointer", root, 0.0f, false);
    Picture(pointer, "ring", theme.primary)->SetRaycastTarget(false);
    auto countText = [&](const std::string& n) {
        GameObject* o = Child(n, root);
        Place(o, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-8, -8}, {56, 40});
        return Label(o, theme.captionSize, theme.text, engine::ui::TextAnchor::MiddleCenter);
    };
    // Both texts lie on the same spot, centred 8 units in from the button's top right corner; only
    // the copy is switched off here.
    engine::ui::Text* field = countText("Count");
    engine::ui::Text* fieldCopy = countText("CountCopy");
    fieldCopy->gameObject().SetActive(false);
    GameObject* plus = Child("Plus", root);
    Place(plus, {1, 0}, {1, 0}, {0.5f, 0.5f}, {-12, 12}, {40, 40});
    Picture(plus, "circle", theme.primary);
    T* component = root->AddComponentWith<T>([&](T& b) {
        b.m_activePointer = pointer;
        b.*count = field;
        b.*countCopy = fieldCopy;
        b.m_plus = plus;
    });
    // The listener keeps a Ref, not the bare pointer, and looks it up at each click, so a click
    // that finds no component does nothing. The other buttons below are wired in the same way.
    engine::Ref<T> ref(component);
    button->OnClick().AddListener([ref] {
        if (T* b = ref.Get()) b->Click();
    });
    return root;
}

}  // namespace

// Makes a sprite of the whole texture found under ui/ by that name, with its pivot in the middle.
// The result is null when the texture cannot be loaded, and Picture hands that on to the image as
// it is.
std::shared_ptr<engine::Sprite> PaletteTemplates::UiSprite(std::string_view name, float border) {
    std::shared_ptr<engine::Texture2D> texture = engine::Resources::LoadTexture("ui/" + std::string(name));
    if (!texture) return nullptr;
    const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    // Held to half of each side so that opposite slices cannot overlap: a border of 32 on a
    // texture 40 pixels wide becomes 20.
    const float b = std::min({border, w / 2.0f, h / 2.0f});
    return engine::Sprite::Create(texture, engine::Rect(0, 0, w, h), {0.5f, 0.5f}, 100.0f, glm::vec4(b));
}

// Needed before a template is looked up by its key. The builders that use one another do so by
// function, so they do not depend on it.
void PaletteTemplates::Register() {
    engine::Templates::Register(kColorsPanel, &BuildColorsPanel);
    engine::Templates::Register(kColorsPage, &BuildColorsPage);
    engine::Templates::Register(kColorImage, &BuildColorImage);
    engine::Templates::Register(kColorPoint, &BuildColorPoint);
    engine::Templates::Register(kLassoButton, &BuildLassoButton);
    engine::Templates::Register(kBombButton, &BuildBombButton);
    engine::Templates::Register(kBulbButton, &BuildBulbButton);
    engine::Templates::Register(kBrushTypeSwitcher, &BuildBrushTypeSwitcher);
}

// Stacks a cell from back to front: outline, swatch, title, completion mark. The 100 x 100 size is
// only a start, since the parts are anchored to the root's edges and follow when it is resized.
// The root, the outline and the mark are built switched off.
GameObject* PaletteTemplates::BuildColorImage(GameObject* parent) {
    const UiTheme& theme = UiTheme::Current();
    GameObject* root = Child("ColorImage", parent, false);
    Place(root, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {100, 100});
    // Behind the swatch, a line's width beyond it.
    GameObject* outline = Cover("Outline", root, kSwatchInset - kOutlineWidth, false);
    auto* outlineImage = outline->AddComponent<Image>();
    outlineImage->SetColor(theme.textSecondary);
    outlineImage->SetRaycastTarget(false);
    GameObject* swatch = Cover("Swatch", root, kSwatchInset);
    auto* image = swatch->AddComponent<Image>();
    auto* button = swatch->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(image);
    // A completed colour fades by its own alpha, not by the button's tint.
    engine::ui::Selectable::ColorBlock colors = button->Colors();
    // The colour block is read, changed and set back as a whole, so the tints of the other states
    // stay as they were.
    colors.disabled = {1.0f, 1.0f, 1.0f, 1.0f};
    button->SetColors(colors);
    GameObject* titleObject = Cover("Title", root);
    engine::ui::Text* title = Label(titleObject, theme.bodySize, theme.text, engine::ui::TextAnchor::MiddleCenter);
    GameObject* mark = Child("Mark", root, false);
    Place(mark, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The anchors come to 0.5 - 0.275 = 0.225 and 0.5 + 0.275 = 0.775, so the mark spans 55
    // percent of the cell at any cell size; the zero size given above adds nothing to that.
    RectTransform::Of(*mark)->SetAnchors({0.5f - kMarkShare / 2.0f, 0.5f - kMarkShare / 2.0f},
                                         {0.5f + kMarkShare / 2.0f, 0.5f + kMarkShare / 2.0f});
    Picture(mark, "completion_mark", theme.text)->SetRaycastTarget(false);
    auto* cell = root->AddComponentWith<ColorImage>([&](ColorImage& c) {
        c.m_image = image;
        c.m_button = button;
        c.m_title = title;
        c.m_mark = mark;
        c.m_outline = outline;
    });
    engine::Ref<ColorImage> ref(cell);
    // The button sits on the swatch but the component on the root, so the click is carried across
    // here. The rim of 4 units around the swatch belongs to no button.
    button->OnClick().AddListener([ref] {
        if (ColorImage* c = ref.Get()) c->Click();
    });
    return root;
}

// The first row hangs from the page's top left corner and the second stands on its bottom left
// one. The rows and the page's height are left at zero for later sizing; only the width is fixed,
// to that of the panel, so one page fills the strip.
GameObject* PaletteTemplates::BuildColorsPage(GameObject* parent) {
    GameObject* root = Child("ColorsPage", parent, false);
    Place(root, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {kPanelWidth, 0});
    GameObject* first = Child("FirstRow", root);
    RectTransform* firstRect = Place(first, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {0, 0});
    GameObject* second = Child("SecondRow", root);
    RectTransform* secondRect = Place(second, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0});
    root->AddComponentWith<ColorsPage>([&](ColorsPage& page) {
        page.m_colorTemplate = &BuildColorImage;
        page.m_firstRow = firstRect;
        page.m_secondRow = secondRect;
    });
    return root;
}

// Built switched off, like the page and the cell, so whoever builds one has to activate it before
// it shows.
GameObject* PaletteTemplates::BuildColorPoint(GameObject* parent) {
    GameObject* root = Child("Point", parent, false);
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kDotSize, kDotSize});
    Picture(root, "page_dot", UiTheme::Current().primary)->SetRaycastTarget(false);
    return root;
}

// The children are added from back to front: the scroll view, the page dots, the selection frame,
// the remaining-cells panel. The scroll component and the panel component come last because they
// take pointers to objects made before them.
GameObject* PaletteTemplates::BuildColorsPanel(GameObject* parent) {
    const UiTheme& theme = UiTheme::Current();
    GameObject* root = Child("ColorsPanel", parent);
    Place(root, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 0}, {kPanelWidth, kPanelHeight});
    auto* layout = root->AddComponent<engine::ui::LayoutElement>();

    // The paging view over the whole strip; it takes the drags anywhere.
    GameObject* scrollObject = Cover("Scroll", root);
    // The image gives drags a surface to hit between and beside the cells, and the mask cuts off
    // the pages that lie outside the strip.
    scrollObject->AddComponent<Image>()->SetColor(theme.surface);
    scrollObject->AddComponent<engine::ui::RectMask>();
    GameObject* contentObject = Child("Content", scrollObject);
    RectTransform* content = Place(contentObject, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {kPanelWidth, 0});
    // The group only sets the pages side by side: with control and expansion off, each page keeps
    // its own size. As pages are kPanelWidth wide and there is no spacing, page n, counted from 0,
    // starts n * kPanelWidth from the content's left edge.
    auto* group = contentObject->AddComponent<engine::ui::HorizontalLayoutGroup>();
    group->SetChildAlignment(engine::ui::TextAnchor::UpperLeft);
    group->SetChildControlWidth(false);
    group->SetChildControlHeight(false);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    group->SetSpacing(0.0f);

    // The special page: the lasso and the bomb, side by side in its inner area.
    GameObject* toolsPage = Child("SpecPage", contentObject);
    RectTransform* toolsPageRect = Place(toolsPage, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {kPanelWidth, kPanelHeight});
    GameObject* inner = Child("Internal", toolsPage);
    // Raised by kPointsHeight and shorter by the same amount, so its top meets the page's top
    // while the band at the bottom stays free for the dots.
    RectTransform* innerRect = Place(inner, {0, 0}, {1, 0}, {0.5f, 0}, {0, kPointsHeight}, {0, kPanelHeight - kPointsHeight});
    // The distance of each button's centre from the middle. Half a button plus four spacings
    // leaves eight spacings between the two plates, which would be 64 units for a spacing of 8.
    const float toolGap = kToolButtonSize / 2.0f + theme.spacing * 4.0f;
    BuildLassoButton(inner)->GetComponent<RectTransform>()->SetAnchoredPosition({-toolGap, 0});
    BuildBombButton(inner)->GetComponent<RectTransform>()->SetAnchoredPosition({toolGap, 0});

    // A child of the root and not of the content, so the dots stay in place while the pages move.
    GameObject* points = Child("Points", root);
    RectTransform* pointsRect = Place(points, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kPointsHeight});

    GameObject* pointerObject = Cover("ColorPointer", root, 0.0f, false);
    Image* frame = Picture(pointerObject, "selection_frame", theme.primary, kSliceBorder);
    // The frame covers the strip in front of the cells, so it must not catch their clicks.
    frame->SetRaycastTarget(false);
    GameObject* angle = Child("IphoneXAngle", pointerObject, false);
    auto* pointer = pointerObject->AddComponentWith<ColorPointer>([&](ColorPointer& p) {
        p.m_image = frame;
        p.m_iphoneXAngle = angle;
    });

    // Above the strip's top right corner: the chosen colour and its count.
    GameObject* rest = Child("RestPanel", root);
    // The pivot is the panel's own lower right corner, so the panel stands wholly above the strip,
    // two spacings over its edge and three in from the right.
    Place(rest, {1, 1}, {1, 1}, {1, 0}, {-theme.spacing * 3.0f, theme.spacing * 2.0f}, {208, 88});
    Picture(rest, "rounded", theme.surface, kSliceBorder)->SetRaycastTarget(false);
    // Lets clicks through the whole panel at once; the indicator and its ring do not switch off
    // their own raycast targets. The two panel clips also set their alpha on this group.
    rest->AddComponent<engine::ui::CanvasGroup>()->SetBlocksRaycasts(false);
    GameObject* indicatorObject = Child("Indicator", rest);
    Place(indicatorObject, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {theme.spacing * 6.0f, 0}, {56, 56});
    Image* indicator = Picture(indicatorObject, "circle", theme.text);
    GameObject* ringObject = Cover("Ring", indicatorObject);
    Picture(ringObject, "ring", theme.secondary);
    GameObject* labelObject = Child("Label", rest);
    // In the 208-unit panel the label is 208 - 104 = 104 wide with its centre at 104 + 44 = 148,
    // so it runs from 96 to 200, to the right of the indicator.
    Place(labelObject, {0, 0}, {1, 1}, {0.5f, 0.5f}, {44, 0}, {-104, 0});
    engine::ui::Text* label = Label(labelObject, theme.bodySize, theme.text, engine::ui::TextAnchor::MiddleCenter);
    // Has to come before the ColorsPanel component is set up, which fetches the label's animator
    // created in this call.
    AddRestPanelAnimations(*rest, *labelObject);
    rest->SetActive(false);

    auto* scroll = scrollObject->AddComponentWith<PositScrollRect>([&](PositScrollRect& s) {
        s.SetContent(content);
        s.SetHorizontal(true);
        s.SetVertical(false);
    });
    root->AddComponentWith<ColorsPanel>([&](ColorsPanel& panel) {
        panel.m_layoutElement = layout;
        panel.m_colorsPageTemplate = &BuildColorsPage;
        panel.m_colorsPagesParent = content;
        panel.m_positScrollRect = scroll;
        panel.m_specPage = toolsPageRect;
        panel.m_specPageInternal = innerRect;
        panel.m_colorPointer = pointer;
        panel.m_pointTemplate = &BuildColorPoint;
        panel.m_pointsParent = pointsRect;
        // One button's height and four spacings, which leaves two above and two below a centred
        // button.
        panel.m_specPageContentHeight = kToolButtonSize + theme.spacing * 4.0f;
        panel.restColorPanel = rest;
        panel.restColorIndicator = indicator;
        panel.restLabel = label;
        panel._resetTextAni = labelObject->GetComponent<engine::ui::Animator>();
    });
    return root;
}

GameObject* PaletteTemplates::BuildLassoButton(GameObject* parent) {
    return BoosterButtonTemplate<LassoButton>("LassoButton", "lasso", parent, &LassoButton::m_lassosCountField,
                                              &LassoButton::m_lassosCountFieldCopy);
}

GameObject* PaletteTemplates::BuildBombButton(GameObject* parent) {
    return BoosterButtonTemplate<BombButton>("BombButton", "bomb", parent, &BombButton::m_bombsCountField,
                                             &BombButton::m_bombsCountFieldCopy);
}

GameObject* PaletteTemplates::BuildBulbButton(GameObject* parent) {
    engine::ui::Button* button = nullptr;
    GameObject* root = ToolPlate("BulbButton", parent, button);
    Image* icon = ToolIcon(root, "bulb_off");
    auto* bulb = root->AddComponentWith<BulbButton>([&](BulbButton& b) {
        b.m_image = icon;
        // Both sprites are made here, so the component has them at hand to swap the icon's
        // picture; the icon itself starts with the unlit one.
        b.m_enableSprite = UiSprite("bulb_on");
        b.m_disableSprite = UiSprite("bulb_off");
    });
    engine::Ref<BulbButton> ref(bulb);
    button->OnClick().AddListener([ref] {
        if (BulbButton* b = ref.Get()) b->Click();
    });
    return root;
}

GameObject* PaletteTemplates::BuildBrushTypeSwitcher(GameObject* parent) {
    engine::ui::Button* button = nullptr;
    GameObject* root = ToolPlate("BrushTypeSwitcher", parent, button);
    // The icons slide up out of this window and back.
    GameObject* window = Child("Window", root);
    Place(window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kToolIconSize, kToolIconSize});
    // The window is exactly one icon in size, so an icon moved by its full height is hidden
    // completely.
    window->AddComponent<engine::ui::RectMask>();
    GameObject* contentObject = Cover("Content", window);
    RectTransform* content = RectTransform::Of(*contentObject);
    Image* singular = ToolIcon(contentObject, "brush_single", "Singular");
    Image* plural = ToolIcon(contentObject, "brush_plural", "Plural");
    // Both icons were placed on the same spot, so only one may show at rest; the switcher starts
    // with the single brush.
    plural->gameObject().SetActive(false);
    auto* switcher = root->AddComponentWith<BrushTypeSwitcher>([&](BrushTypeSwitcher& s) {
        s.m_content = content;
        s.m_singualarImage = &singular->gameObject();
        s.m_pluralImage = &plural->gameObject();
    });
    engine::Ref<BrushTypeSwitcher> ref(switcher);
    button->OnClick().AddListener([ref] {
        if (BrushTypeSwitcher* s = ref.Get()) s->Click();
    });
    return root;
}

}  // namespace tesselka
