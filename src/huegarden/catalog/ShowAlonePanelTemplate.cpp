/*
 * Builds the page for a single collection as a tree of UI objects. Build lays an opaque panel
 * under the top bar and hangs four inactive nodes on it, each put together from the same two
 * pieces: Header makes the band at the top and Scroll fills the height left below it. The theme's
 * node puts a banner and a row with the offer in between, and so starts its scroll view lower.
 * Nothing is loaded here and no button gets a listener: nodes are to be found by name, and the
 * scroll contents start with no height.
 */
#include "src/huegarden/catalog/ShowAlonePanelTemplate.h"

#include <string>

#include "engine/runtime/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "src/huegarden/catalog/CatalogTemplates.h"
#include "src/huegarden/catalog/HueGardenTheme.h"
#include "src/huegarden/catalog/SelectionPanelTemplate.h"

namespace huegarden {
namespace {

using engine::GameObject;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;
using T = CatalogTemplates;
using Page = ShowAlonePanelTemplate;

constexpr float kScreenWidth = 1080;

// Rounds the corners by half the object's height, which gives semicircular ends: 88 high gives a
// radius of 44. The size is read here, so it must be set before the call.
engine::ui::Button* Pill(GameObject* object, engine::Color back) {
    auto* image = T::Rounded(object, back, static_cast<int>(RectTransform::Of(*object)->SizeDelta().y / 2), true);
    auto* button = object->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(image);
    return button;
}

// The header band: the back button on the left and the page's title
// beside it, both children of the node.
void Header(GameObject* node, const char* title) {
    const HueGardenTheme& theme = HueGardenTheme::Get();
    const float margin = 4 * theme.spacing;
    const glm::vec2 backSize{224, 88};
    // Half the band's height below the top edge, which is y = -60; the button and the title share
    // this centre line.
    const float middle = -Page::kHeaderHeight / 2;
    GameObject* back = T::Node("btn_GoBack", node, {0, 1}, {0, 0.5f}, {margin, middle}, backSize);
    Pill(back, theme.secondary);
    T::Label(back, "Text", "\u2039  Back", theme.bodySize, theme.text);
    engine::ui::Text* name = T::Label(node, "title", title, theme.titleSize, theme.text, TextAnchor::MiddleLeft);
    // The title stretches with the page. It starts two margins plus the button's width from the
    // left, and the negative size takes off one margin more, so it ends one margin short of the
    // right edge.
    T::Place(&name->gameObject(), {0, 1}, {1, 1}, {0, 0.5f}, {2 * margin + backSize.x, middle},
             {-(3 * margin + backSize.x), Page::kHeaderHeight});
}

// A vertical scroll view from `top` below the node's top edge to its
// bottom, clipping to itself; its content is 1080 wide, pinned at the top.
void Scroll(GameObject* node, float top) {
    GameObject* view = engine::ui::CreateUiObject("scroll", node);
    RectTransform* rect = RectTransform::Of(*view);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetOffsetMin({0, 0});
    // The upper corner is anchored to the node's top, so a negative offset moves the edge down and
    // leaves `top` free for what stands above.
    rect->SetOffsetMax({0, -top});
    view->AddComponent<engine::ui::RectMask>();
    // Catches the drags that start between cells.
    auto* hit = view->AddComponent<engine::ui::Image>();
    // Quite transparent, since it is there to be hit and not to be seen.
    hit->SetColor({1, 1, 1, 0});
    hit->SetRaycastTarget(true);
    GameObject* content = engine::ui::CreateUiObject("content", view);
    // The height starts at zero and has to be set once the cells are known; until then there is
    // nothing to scroll.
    RectTransform* contentRect = T::Place(content, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {kScreenWidth, 0});
    auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
    scroll->SetContent(contentRect);
    scroll->SetViewport(rect);
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
}

GameObject* NodeOf(const char* name, GameObject* page) {
    GameObject* node = T::Stretched(name, page);
    node->SetActive(false);
    return node;
}

void BuildThemeNode(GameObject* page) {
    const HueGardenTheme& theme = HueGardenTheme::Get();
    GameObject* node = NodeOf("node_theme", page);
    Header(node, "");

    GameObject* banner = T::Node("themeBanner", node, {0.5f, 1}, {0.5f, 1}, {0, -Page::kHeaderHeight},
                                 {kScreenWidth, Page::kBannerHeight});
    banner->AddComponent<engine::ui::RawImage>()->SetRaycastTarget(false);

    // The header and the banner together take 120 + 433 = 553, so the description starts there.
    const float top = Page::kHeaderHeight + Page::kBannerHeight;
    GameObject* description = T::Node("description", node, {0.5f, 1}, {0.5f, 1}, {0, -top},
                                      {kScreenWidth, Page::kDescriptionHeight});
    const float margin = 4 * theme.spacing;
    const glm::vec2 buySize{344, 104};
    engine::ui::Text* name = T::Label(description, "text_ThemeName", "", theme.titleSize, theme.text, TextAnchor::MiddleLeft);
    // The same reckoning as in the header: one margin on the left, and on the right the button's
    // width between two margins. The name therefore ends one margin before the button.
    T::Place(&name->gameObject(), {0, 0}, {1, 1}, {0, 0.5f}, {margin, 0}, {-(3 * margin + buySize.x), 0});

    // The offer: "Buy", the diamond and the price, on the primary colour.
    GameObject* buy = T::Node("btn_buy", description, {1, 0.5f}, {1, 0.5f}, {-margin, 0}, buySize);
    Pill(buy, theme.primary);
    engine::ui::Text* price = T::Label(buy, "Text", "0", theme.buttonSize, theme.onPrimary, TextAnchor::MiddleLeft);
    // Across the button's 344 the caption takes 40 to 144, the coin 152 to 208 and the price 224
    // to 336. A change to one of these widths, or to the button's, means working out the others
    // again.
    T::Place(&price->gameObject(), {0, 0}, {1, 1}, {0, 0.5f}, {224, 0}, {-232, 0});
    engine::ui::Text* caption = T::Label(buy, "caption", "Buy", theme.buttonSize, theme.onPrimary, TextAnchor::MiddleLeft);
    T::Place(&caption->gameObject(), {0, 0}, {0, 1}, {0, 0.5f}, {40, 0}, {104, 0});
    GameObject* coin = T::Node("coin", buy, {0, 0.5f}, {0, 0.5f}, {152, 0}, {56, 56});
    T::Disc(coin, theme.currency);
    T::Label(coin, "mark", "\u25C6", theme.captionSize, theme.onPrimary);

    // The list begins at 553 + 136 = 689 plus one spacing, and takes the rest of the node.
    Scroll(node, top + Page::kDescriptionHeight + theme.spacing);
}

void BuildListNode(GameObject* page, const char* name, const char* title) {
    GameObject* node = NodeOf(name, page);
    Header(node, title);
    Scroll(node, Page::kHeaderHeight);
}

}  // namespace

// The page is created inactive, so nothing shows or takes touches while it is put together. It has
// to be activated together with the one node that is wanted.
GameObject* ShowAlonePanelTemplate::Build(GameObject* panel) {
    const HueGardenTheme& theme = HueGardenTheme::Get();
    GameObject* page = engine::ui::CreateUiObject("panel_ShowAlone", panel, false);
    RectTransform* rect = RectTransform::Of(*page);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, -SelectionPanelTemplate::kTopBarHeight});
    // Opaque and taking touches: nothing of the catalog below answers.
    auto* back = page->AddComponent<engine::ui::Image>();
    back->SetColor(theme.background);
    back->SetRaycastTarget(true);
    BuildThemeNode(page);
    BuildListNode(page, "node_puzzle", "Puzzles");
    BuildListNode(page, "node_featured", "");
    BuildListNode(page, "node_activityAlbum", "Daily pictures");
    return page;
}

}  // namespace huegarden
