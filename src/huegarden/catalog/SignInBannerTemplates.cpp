/*
 * Builds two separate pieces of the catalog's UI in code: the daily sign-in dialog and the strip
 * of banners with its position marks. The dialog and the strip are each built once, inactive,
 * under a given parent, while single banners and marks are made by builders that Register hands to
 * the template registry. A strip takes up no room until MakeRoomForBanners shows it and pushes the
 * tabs and album pages down. PlaceBanner and PlaceMark then set the made pieces by index, and
 * placing a banner also sets the width of the strip's content.
 */
#include "src/huegarden/catalog/SignInBannerTemplates.h"

#include <string>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/huegarden/catalog/BannerItem.h"
#include "src/huegarden/catalog/BannerScroll.h"
#include "src/huegarden/catalog/CatalogTemplates.h"
#include "src/huegarden/catalog/HueGardenTheme.h"
#include "src/huegarden/catalog/SelectionPanelTemplate.h"
#include "src/huegarden/data/TranslatableText.h"

namespace huegarden {
namespace {

using engine::GameObject;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;
using T = CatalogTemplates;

constexpr float kCardWidth = 920;
constexpr float kCardHeight = 1040;
// Five tiles and four gaps come to 5 * 152 + 4 * 16 = 824, which fits the card's 920. Wider tiles
// or more days need this sum done again.
constexpr float kDayWidth = 152;
constexpr float kDayHeight = 216;
constexpr float kDayGap = 16;
constexpr float kButtonWidth = 376;
constexpr float kButtonHeight = 112;
// The banner's picture inside its page: 1000 x 400 (the pictures' 5 : 2).
constexpr float kFrameWidth = 1000;
constexpr float kFrameHeight = 400;

// Indexed from zero, so the first entry belongs to day 1. The array takes its length from
// kSignInDays; raising that without adding entries here would fill the rest with zeros.
const int kDayRewards[SignInBannerTemplates::kSignInDays] = {10, 20, 30, 50, 70};

// The caller gives the radius. Half the height makes round ends, and on the square close button,
// 88 with a radius of 44, a full circle.
engine::ui::Button* PillButton(GameObject* object, engine::Color color, int radius) {
    auto* image = T::Rounded(object, color, radius, true);
    auto* button = object->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(image);
    return button;
}

void Coin(GameObject* parent, glm::vec2 position, float edge) {
    const HueGardenTheme& theme = HueGardenTheme::Get();
    GameObject* coin = T::Node("coin", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {edge, edge});
    T::Disc(coin, theme.currency);
    // The sign scales with the coin: edges of 64 and 152 give font sizes of 35 and 83, fractions
    // dropped.
    T::Label(coin, "mark", "\u25C6", static_cast<int>(edge * 0.55f), theme.onPrimary);
}

void Day(GameObject* content, int index) {
    const HueGardenTheme& theme = HueGardenTheme::Get();
    const float step = kDayWidth + kDayGap;
    // Centres the row on its third tile. With a step of 168 the tiles stand at -336, -168, 0, 168
    // and 336. The 2.0 is the middle index of five days and must change with their number.
    const float x = (static_cast<float>(index) - 2.0f) * step;
    GameObject* day = T::Node(("day" + std::to_string(index + 1)).c_str(), content, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0},
                              {kDayWidth, kDayHeight});
    T::Rounded(day, theme.secondary, static_cast<int>(theme.tileRadius));
    GameObject* head = T::Node("text_day", day, {0.5f, 1}, {0.5f, 1}, {0, -16}, {kDayWidth, 40});
    T::Label(head, "Text", "Day " + std::to_string(index + 1), theme.captionSize, theme.textSecondary);
    Coin(day, {0, 4}, 64);
    GameObject* amount = T::Node("text_reward", day, {0.5f, 0}, {0.5f, 0}, {0, 16}, {kDayWidth, 48});
    T::Label(amount, "Text", std::to_string(kDayRewards[index]), theme.bodySize, theme.text);
    // The day reached: the tile turns to the success colour with a tick.
    GameObject* done = T::Stretched("done", day);
    // Covers the whole tile and is added after the label, coin and amount, so it hides them once
    // it is switched on.
    T::Rounded(done, theme.success, static_cast<int>(theme.tileRadius));
    T::Label(done, "Text", "\u2713", theme.titleSize + 24, theme.onPrimary);
    done->SetActive(false);
}

}  // namespace

// Has to run before a banner or mark is asked for by its template name.
void SignInBannerTemplates::Register() {
    engine::Templates::Register(kItemBanner, &BuildBanner);
    engine::Templates::Register(kItemBannerMark, &BuildBannerMark);
}

GameObject* SignInBannerTemplates::BuildSignInPanel(GameObject* panel) {
    const HueGardenTheme& theme = HueGardenTheme::Get();
    GameObject* signIn = T::Stretched("panel_SignIn", panel);
    auto* shade = signIn->AddComponent<engine::ui::Image>();
    shade->SetColor(theme.shade);
    shade->SetRaycastTarget(true);

    GameObject* card = T::Node("card", signIn, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kCardWidth, kCardHeight});
    T::Rounded(card, theme.surface, static_cast<int>(theme.dialogRadius), true);
    GameObject* title = T::Node("text_title", card, {0.5f, 1}, {0.5f, 1}, {0, -64}, {kCardWidth - 256, 96});
    T::Label(title, "Text", "每日签到", theme.titleSize, theme.text)->gameObject().AddComponent<TranslatableText>();
    GameObject* close = T::Node("btn_close", card, {1, 1}, {1, 1}, {-40, -40}, {88, 88});
    PillButton(close, theme.secondary, 44);
    T::Label(close, "Text", "\u00D7", theme.titleSize, theme.text);
    // The listener holds a Ref to the panel it closes and checks it at the click, instead of
    // keeping a bare pointer.
    engine::Ref<GameObject> self(signIn);
    close->GetComponent<engine::ui::Button>()->OnClick().AddListener([self] {
        if (GameObject* p = self.Get()) p->SetActive(false);
    });
    Coin(card, {0, 272}, 152);

    // From here on the parts are children of the panel and not of the card, which their lookup
    // paths must reflect. They line up with the card only because both are measured from the
    // panel's centre; moving the card would leave them behind.
    GameObject* content = T::Node("content", signIn, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -8},
                                  {5 * kDayWidth + 4 * kDayGap, kDayHeight});
    for (int i = 0; i < kSignInDays; ++i) Day(content, i);

    GameObject* days = T::Node("text_signInDays", signIn, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -192}, {kCardWidth - 96, 64});
    // The text sits on the node itself, while the other captions here sit on a child named "Text".
    // Code that fills it in has to take the component from this node.
    days->AddComponent<engine::ui::Text>();
    auto* daysText = days->GetComponent<engine::ui::Text>();
    daysText->SetFontSize(theme.bodySize);
    daysText->SetColor(theme.textSecondary);
    daysText->SetAlignment(TextAnchor::MiddleCenter);
    daysText->SetRaycastTarget(false);

    // Puts the buttons 48 above the card's lower edge: -520 + 48 + 56 = -416 for their centre.
    const float buttonsY = -kCardHeight / 2 + 48 + kButtonHeight / 2;
    // Half of a button and a 48 gap, so 212. The pair then covers -400 to -24 and 24 to 400.
    const float pairX = (kButtonWidth + 48) / 2;
    GameObject* receive = T::Node("btn_Receive", signIn, {0.5f, 0.5f}, {0.5f, 0.5f}, {-pairX, buttonsY},
                                  {kButtonWidth, kButtonHeight});
    PillButton(receive, theme.secondary, static_cast<int>(kButtonHeight / 2));
    T::Label(receive, "Text", "领取", theme.buttonSize, theme.text)->gameObject().AddComponent<TranslatableText>();
    GameObject* doubled = T::Node("btn_DoubleReceipt", signIn, {0.5f, 0.5f}, {0.5f, 0.5f}, {pairX, buttonsY},
                                  {kButtonWidth, kButtonHeight});
    PillButton(doubled, theme.primary, static_cast<int>(kButtonHeight / 2));
    T::Label(doubled, "Text", "双倍领取", theme.buttonSize, theme.onPrimary)->gameObject().AddComponent<TranslatableText>();

    signIn->SetActive(false);
    return signIn;
}

GameObject* SignInBannerTemplates::BuildBannerStrip(GameObject* albumPage) {
    GameObject* view = engine::ui::CreateUiObject("scroll_Banner", albumPage);
    T::Place(view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kBannerStripHeight});
    view->AddComponent<engine::ui::RectMask>();
    auto* hit = view->AddComponent<engine::ui::Image>();
    // Transparent but taking touches, so a drag can also start beside a banner's frame.
    hit->SetColor({1, 1, 1, 0});
    hit->SetRaycastTarget(true);
    GameObject* content = engine::ui::CreateUiObject("content", view);
    // Starts with no width; PlaceBanner widens it as the banners are placed.
    RectTransform* rect = T::Place(content, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    // The marks hang on the view and not on the content, so they stay put while the banners scroll
    // past.
    T::Node(BannerScroll::kMarkContent, view, {0.5f, 0}, {0.5f, 0}, {0, 48}, {kBannerWidth, 24});
    view->AddComponentWith<BannerScroll>([rect, view](BannerScroll& scroll) {
        scroll.SetContent(rect);
        scroll.SetViewport(RectTransform::Of(*view));
        scroll.SetHorizontal(true);
        scroll.SetVertical(false);
        // Clamped keeps the content from being dragged past the first or the last banner.
        scroll.SetMovementType(engine::ui::ScrollRect::MovementType::Clamped);
    });
    view->SetActive(false);
    return view;
}

// Shows the strip and shifts what lies below it, once: an active strip means the room has been
// made, and the call returns. The offsets are set outright, not added to the present ones, and a
// missing tab row or pager is passed over.
void SignInBannerTemplates::MakeRoomForBanners(GameObject* albumPage) {
    if (!albumPage) return;
    engine::Transform* strip = albumPage->transform().Find("scroll_Banner");
    if (!strip || strip->gameObject().ActiveSelf()) return;
    strip->gameObject().SetActive(true);
    if (engine::Transform* tabs = albumPage->transform().Find("btn_Scroll"))
        RectTransform::Of(tabs->gameObject())->SetAnchoredPosition({0, -kBannerStripHeight});
    // The pager starts below both the strip and the tabs, so its offset holds the sum of the two
    // heights.
    if (engine::Transform* pager = albumPage->transform().Find("scroll_AlbumParent"))
        RectTransform::Of(pager->gameObject())
            ->SetOffsetMax({0, -(SelectionPanelTemplate::kTabStripHeight + kBannerStripHeight)});
}

void SignInBannerTemplates::PlaceBanner(GameObject* banner, int index) {
    // One banner a page of the strip's width, its frame centred near the top.
    RectTransform* rect = RectTransform::Of(*banner);
    rect->SetAnchors({0, 1}, {0, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({kFrameWidth, kFrameHeight});
    // The pivot is the frame's top centre, so x is the middle of the page: half a page for index
    // 0, two and a half for index 2.
    rect->SetAnchoredPosition({kBannerWidth * (static_cast<float>(index) + 0.5f), -8});
    // The content grows to hold every banner placed so far.
    if (engine::Transform* parent = banner->transform().Parent()) {
        RectTransform* content = RectTransform::Of(parent->gameObject());
        // The width comes from this index alone, so banners must be placed in rising order. After
        // 0, 1 and 2 the content is three pages wide; placing 0 again would cut it back to one.
        content->SetSizeDelta({kBannerWidth * static_cast<float>(index + 1), content->SizeDelta().y});
    }
}

// Spreads the marks evenly about the centre: three stand at -1, 0 and 1 pitch, four at -1.5, -0.5,
// 0.5 and 1.5. Since the count shifts them all, each mark must be placed again when it changes.
void SignInBannerTemplates::PlaceMark(GameObject* mark, int index, int count) {
    RectTransform* rect = RectTransform::Of(*mark);
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    // The count is cast before it is halved; in whole numbers an even row would sit half a pitch
    // off centre.
    rect->SetAnchoredPosition({(static_cast<float>(index) - static_cast<float>(count - 1) / 2) * kMarkPitch, 0});
}

GameObject* SignInBannerTemplates::BuildBanner(GameObject* parent) {
    const HueGardenTheme& theme = HueGardenTheme::Get();
    // The banner is its frame: a rounded mask over the picture that takes the tap.
    GameObject* banner = engine::ui::CreateUiObject("item_Banner", parent);
    // The same spot PlaceBanner gives index 0, so a banner that has not been placed yet lies on
    // the first page.
    T::Place(banner, {0, 1}, {0, 1}, {0.5f, 1}, {kBannerWidth / 2, -8}, {kFrameWidth, kFrameHeight});
    auto* shape = banner->AddComponent<engine::ui::Image>();
    shape->SetSprite(HueGardenTheme::MaskSprite({kFrameWidth, kFrameHeight}, static_cast<int>(theme.tileRadius)));
    shape->SetColor(theme.secondary);
    shape->SetRaycastTarget(true);
    // Cuts the children to the rounded shape of the image above, so the picture needs no rounded
    // corners of its own.
    banner->AddComponent<engine::ui::Mask>();
    banner->AddComponent<engine::ui::Button>()->SetTargetGraphic(shape);
    GameObject* loading = T::Stretched(BannerItem::kLoading, banner);
    T::Label(loading, "Text", "加载中...", theme.bodySize, theme.textSecondary)->gameObject().AddComponent<TranslatableText>();
    GameObject* picture = T::Stretched(BannerItem::kPicture, banner);
    picture->AddComponent<engine::ui::RawImage>()->SetRaycastTarget(false);
    // The loading text shows first. Both nodes take their names from BannerItem's constants, so
    // the lookups there and the tree built here stay in step.
    picture->SetActive(false);
    return banner;
}

GameObject* SignInBannerTemplates::BuildBannerMark(GameObject* parent) {
    const HueGardenTheme& theme = HueGardenTheme::Get();
    GameObject* mark = T::Node("item_BannerMark", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {24, 24});
    T::Disc(mark, {theme.surface.r, theme.surface.g, theme.surface.b, 0.7f});
    // The lit disc lies over the pale one and covers it fully, so marking a page means switching
    // this child on or off without recolouring anything.
    GameObject* lit = T::Stretched("lit", mark);
    T::Disc(lit, theme.primary);
    lit->SetActive(false);
    return mark;
}

}  // namespace huegarden
