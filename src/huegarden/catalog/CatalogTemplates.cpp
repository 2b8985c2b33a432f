/*
 * Builds the catalog's three kinds of cell as trees of named UI objects: the picture cell, the
 * theme row and the puzzle card. Small local helpers create and place single parts, and
 * BuildPictureCell combines them both for a standalone picture and for the tiles inside a puzzle
 * card. Register gives the builders to the engine's template registry, while the other static
 * methods lend the helpers to code elsewhere. PuzzleTilePlaces and ArrangePuzzleTiles work on a
 * finished card and find its tiles by the name "mask", the child order and the PrefabsObject type,
 * so they must change together with BuildPuzzleItem.
 */
#include "src/huegarden/catalog/CatalogTemplates.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/huegarden/catalog/HueGardenTheme.h"
#include "src/huegarden/catalog/PrefabsObject.h"
#include "src/huegarden/catalog/PuzzleItem.h"
#include "src/huegarden/catalog/TextureItem.h"
#include "src/huegarden/catalog/ThemeItem.h"

namespace huegarden {
namespace {

using engine::GameObject;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;

// The meaning of `sizeDelta` depends on the anchors. Where they coincide it is the size itself;
// where they lie apart it is added to the distance between them. In a parent 400 wide, anchors 0
// and 1 with a delta of -40 give a width of 360.
RectTransform* Place(GameObject* object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position,
                     glm::vec2 sizeDelta) {
    RectTransform* rect = RectTransform::Of(*object);
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(sizeDelta);
    rect->SetAnchoredPosition(position);
    return rect;
}

// A single anchor point makes `size` absolute. The pivot is the point of the object that lands on
// `position`: anchor and pivot {1, 1} with position {-24, -24} put its top right corner 24 units
// inside the parent's.
GameObject* Node(const char* name, GameObject* parent, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position,
                 glm::vec2 size) {
    GameObject* object = engine::ui::CreateUiObject(name, parent);
    Place(object, anchor, anchor, pivot, position, size);
    return object;
}

// The inset is taken off both sides, hence the factor two: an inset of 16 in a parent 400 wide
// leaves 368, still centred.
GameObject* Stretched(const char* name, GameObject* parent, float inset = 0.0f) {
    GameObject* object = engine::ui::CreateUiObject(name, parent);
    Place(object, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset});
    return object;
}

// A tinted rounded shape (a pill when the radius is half the height).
engine::ui::Image* Rounded(GameObject* object, engine::Color color, int radius, bool touches = false) {
    auto* image = object->AddComponent<engine::ui::Image>();
    image->SetSprite(HueGardenTheme::RoundedSprite(radius));
    // Slicing keeps the corners at their own size while the middle stretches, so one sprite per
    // radius serves rectangles of different sizes. Touches are off unless asked for, which lets
    // them fall through to the card.
    image->SetType(engine::ui::Image::Type::Sliced);
    image->SetColor(color);
    image->SetRaycastTarget(touches);
    return image;
}

// A rounded shape of a fixed size that also clips what lies below it.
engine::ui::Image* RoundedMask(GameObject* object, glm::vec2 size, engine::Color color, int radius, int marginX = 0) {
    auto* image = object->AddComponent<engine::ui::Image>();
    // This sprite is made for one size and isn't sliced, so `size` has to agree with the rectangle
    // the caller gave the object; otherwise the corners are stretched.
    image->SetSprite(HueGardenTheme::MaskSprite(size, radius, marginX));
    image->SetColor(color);
    image->SetRaycastTarget(false);
    // The mask takes its shape from the image on the same object, so the two belong together.
    object->AddComponent<engine::ui::Mask>();
    return image;
}

// The sprite fills the whole rectangle, so the object must be square for the shape to stay round.
engine::ui::Image* Disc(GameObject* object, engine::Color color) {
    auto* image = object->AddComponent<engine::ui::Image>();
    image->SetSprite(HueGardenTheme::DiscSprite());
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

// The text gets an object of its own that fills the parent less the inset. A caller that needs
// another rectangle places the returned label again, as the percentage and the theme's title do.
engine::ui::Text* Label(GameObject* parent, const char* name, const std::string& text, int size, engine::Color color,
                        TextAnchor alignment = TextAnchor::MiddleCenter, float inset = 0.0f) {
    GameObject* object = Stretched(name, parent, inset);
    auto* label = object->AddComponent<engine::ui::Text>();
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(alignment);
    label->SetRaycastTarget(false);
    label->SetText(text);
    return label;
}

// Starts without a texture and lets touches through to the card below.
engine::ui::RawImage* Picture(GameObject* parent, const char* name) {
    auto* image = Stretched(name, parent)->AddComponent<engine::ui::RawImage>();
    image->SetRaycastTarget(false);
    return image;
}

// A small padlock from two rounded shapes: the shackle as a ring (an
// outer shape with the badge's colour inside) and the body below it.
void Padlock(GameObject* parent, glm::vec2 size, engine::Color ink, engine::Color back) {
    const HueGardenTheme& theme = HueGardenTheme::Get();
    const float w = size.x, h = size.y;
    // The shackle stands on its lower edge and the body hangs from its upper one, so they overlap.
    // For a height of 44 the shackle runs from -2.2 to 19.8 and the body from 5.28 down to -16.72,
    // which hides the foot of the ring.
    GameObject* shackle = Node("shackle", parent, {0.5f, 0.5f}, {0.5f, 0.0f}, {0, -h * 0.05f}, {w * 0.56f, h * 0.5f});
    Rounded(shackle, ink, static_cast<int>(w * 0.28f));
    // The hole is painted, not cut out, so `back` has to be the colour behind the lock. The radii
    // are half the widths: 0.56w outside gives 0.28w, and 0.38w inside gives 0.19w.
    Rounded(Stretched("hole", shackle, w * 0.09f), back, static_cast<int>(w * 0.19f));
    // Created after the shackle so that it is drawn over the ring's lower end.
    GameObject* body = Node("body", parent, {0.5f, 0.5f}, {0.5f, 1.0f}, {0, h * 0.12f}, {w * 0.8f, h * 0.5f});
    Rounded(body, ink, static_cast<int>(theme.spacing));
}

// A pill at a corner of the cell with a caption.
GameObject* Badge(GameObject* parent, const char* name, const std::string& caption, glm::vec2 anchor, glm::vec2 pivot,
                  glm::vec2 position, float width, engine::Color back, engine::Color ink) {
    const HueGardenTheme& theme = HueGardenTheme::Get();
    GameObject* badge = Node(name, parent, anchor, pivot, position, {width, 56});
    // The radius is half the fixed height of 56, which makes the ends full half circles; change
    // both together.
    Rounded(badge, back, 28);
    Label(badge, "Text", caption, theme.captionSize, ink);
    // Badges start hidden, so a fresh cell makes no claim about its picture.
    badge->SetActive(false);
    return badge;
}

// A picture cell of `edge` canvas units: a rounded surface card, the
// thumbnail inside a rounded mask, the loading mark and every mark a page
// or a reset turns on or off. A fresh cell shows its loading mark only.
GameObject* BuildPictureCell(const char* name, GameObject* parent, float edge, bool puzzleTile) {
    const HueGardenTheme& theme = HueGardenTheme::Get();
    // A puzzle tile is a smaller version of the cell: half the padding, half the corner radius
    // and, further down, its own short set of marks.
    const float pad = puzzleTile ? theme.spacing : 2 * theme.spacing;
    const int radius = static_cast<int>(puzzleTile ? theme.tileRadius / 2 : theme.tileRadius);
    GameObject* root = engine::ui::CreateUiObject(name, parent);
    // A centred default position. BuildPuzzleItem places its tiles again at their grid positions.
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {edge, edge});
    // The card takes the touches for the button, while the pictures and badges over it let them
    // through.
    auto* card = Rounded(root, theme.surface, radius, true);
    auto* button = root->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(card);
    // The type is set on puzzle tiles as well, and PuzzleTilePlaces relies on it to tell a tile
    // from the mask's other children.
    root->AddComponentWith<PrefabsObject>([](PrefabsObject& p) { p.prefabsObjectType = PrefabsObjectType::item_Texture; });

    GameObject* mask = Stretched("mask", root, pad);
    // A corner lying further in needs a smaller radius to look parallel to the outer one. The
    // floor of 4 keeps it rounded on small tiles: radius 24 with padding 16 gives 16, but radius 6
    // with padding 8 gives 4 instead of 2.
    const int innerRadius = std::max(radius - static_cast<int>(pad / 2), 4);
    // The same size that the stretched mask object gets from its inset, as the mask's sprite
    // needs.
    RoundedMask(mask, {edge - 2 * pad, edge - 2 * pad}, theme.surface, innerRadius);
    // The saved coloring (a whole picture) below, the line art (strokes on
    // a clear ground) above it.
    Picture(mask, "rawImg_historicalColoring");
    Picture(mask, "rawImg_lineDraft");

    // Three dots while the thumbnail loads.
    GameObject* loading = Node("node_loading", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {edge * 0.3f, edge * 0.1f});
    for (int i = 0; i < 3; ++i) {
        const float dot = edge * 0.06f;
        // The centres lie 1.8 dot widths apart around the middle. For an edge of 300 a dot is 18
        // wide and the centres are at -32.4, 0 and 32.4, so the row of 82.8 fits its node of 90.
        GameObject* d = Node(("dot" + std::to_string(i)).c_str(), loading, {0.5f, 0.5f}, {0.5f, 0.5f},
                             {(static_cast<float>(i) - 1.0f) * dot * 1.8f, 0}, {dot, dot});
        // The opacity goes 0.4, 0.7, 1.0 from left to right.
        Disc(d, engine::Color{theme.primary.r, theme.primary.g, theme.primary.b, 0.4f + 0.3f * static_cast<float>(i)});
    }
    if (puzzleTile) {
        // The cover of a tile not yet released: the card's colour with a lock.
        GameObject* cover = Stretched("node_puzzle", root, pad);
        Rounded(cover, theme.secondary, radius, true);
        Padlock(Node("lock", cover, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {edge * 0.22f, edge * 0.28f}), {edge * 0.22f, edge * 0.28f},
                theme.primary, theme.secondary);
        cover->SetActive(false);
        // Stands in the bottom right corner of the picture, at the padding's distance from the
        // card's edges.
        GameObject* done = Node("node_completed", root, {1, 0}, {1, 0}, {-pad, pad}, {edge * 0.22f, edge * 0.22f});
        Disc(done, theme.success);
        Label(done, "Text", "\u2713", theme.captionSize, theme.onPrimary);
        done->SetActive(false);
        // A puzzle tile ends here, without badges, price, progress or date nodes. Code that looks
        // those up by name on a cell has to expect that they are absent on a tile.
        return root;
    }

    // One spacing more than the padding, so the marks stand just inside the picture's edge.
    const float m = 3 * theme.spacing;
    Badge(root, "node_hot", "HOT", {0, 1}, {0, 1}, {m, -m}, 104, theme.primary, theme.onPrimary);
    Badge(root, "node_newIcon", "NEW", {1, 1}, {1, 1}, {-m, -m}, 104, theme.success, theme.onPrimary);

    // The lock, the price and the completed mark share this corner at the same offset. They cover
    // each other when more than one is on, so whoever turns one on should turn the others off.
    GameObject* lock = Node("node_lock", root, {1, 0}, {1, 0}, {-m, m}, {72, 72});
    Disc(lock, theme.shade);
    // The node's size and the size given to Padlock are separate arguments and must agree, because
    // the lock's parts are measured from the second.
    Padlock(Node("icon", lock, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {36, 44}), {36, 44}, theme.onPrimary, theme.shade);
    lock->SetActive(false);

    GameObject* price = Badge(root, "node_price", "0", {1, 0}, {1, 0}, {-m, m}, 120, theme.currency, theme.onPrimary);
    (void)price;

    GameObject* completed = Node("node_completed", root, {1, 0}, {1, 0}, {-m, m}, {72, 72});
    Disc(completed, theme.success);
    Label(completed, "Text", "\u2713", theme.bodySize, theme.onPrimary);
    completed->SetActive(false);

    // Progress of an unfinished work: a chip at the foot of the picture
    // with the bar on the left and its percentage beside it, so the text
    // never stands on the fill.
    const glm::vec2 chip{edge - 2 * m, CatalogTemplates::kProgressChipHeight};
    GameObject* progress = Node("node_coloringProgress", root, {0.5f, 0}, {0.5f, 0}, {0, m}, chip);
    Rounded(progress, theme.surface, static_cast<int>(chip.y / 2));
    const float inset = 3 * theme.spacing;
    // The bar gets what the chip has left after an inset at each end, a gap of two spacings and
    // the text column. With spacing 8, an edge of 500 and a text width of 100, the chip is 452
    // wide and the bar 452 - 48 - 16 - 100 = 288.
    const glm::vec2 bar{chip.x - 2 * inset - 2 * theme.spacing - CatalogTemplates::kProgressTextWidth,
                        CatalogTemplates::kProgressBarHeight};
    // The track has the same rectangle as the fill and is created first, so it shows wherever the
    // fill is cut off.
    GameObject* track = Node("track", progress, {0, 0.5f}, {0, 0.5f}, {inset, 0}, bar);
    Rounded(track, theme.secondary, static_cast<int>(bar.y / 2));
    // A filled image stretches its whole picture over its rectangle and
    // cuts it at the fill, so the picture is drawn at the bar's own size:
    // its rounded start keeps its shape at any fill.
    GameObject* fill = Node("img_coloringProgress", progress, {0, 0.5f}, {0, 0.5f}, {inset, 0}, bar);
    auto* image = fill->AddComponent<engine::ui::Image>();
    image->SetSprite(HueGardenTheme::MaskSprite(bar, static_cast<int>(bar.y / 2)));
    image->SetColor(theme.primary);
    image->SetRaycastTarget(false);
    // With this type the amount, from 0 to 1, decides how much of the bar is drawn; the rectangle
    // itself keeps its full width. Progress is shown by setting the amount, not by resizing.
    image->SetType(engine::ui::Image::Type::Filled);
    image->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
    image->SetFillOrigin(0);
    image->SetFillAmount(0);
    engine::ui::Text* percent = Label(progress, "text_coloringProgress", "0%", theme.captionSize, theme.text,
                                     TextAnchor::MiddleRight);
    // Label stretched the text over the whole chip, so it is moved here into a column at the right
    // end: fixed width, the chip's full height, and the same inset as the bar has on the left.
    Place(&percent->gameObject(), {1, 0}, {1, 1}, {1, 0.5f}, {-inset, 0}, {CatalogTemplates::kProgressTextWidth, 0});
    // Hiding the chip hides track, fill and text together, so they need no switches of their own.
    progress->SetActive(false);

    // A day of the activity calendar: its date (with a lock until it
    // comes), "today", or the free picture to receive.
    GameObject* eventDate = Node("node_eventDate", root, {0.5f, 0}, {0.5f, 0}, {0, m}, {edge - 2 * m, 64});
    // The date, today and receive nodes each fill this whole bar. To show one, both the bar and
    // that node must be on, and the other two off.
    GameObject* date = Stretched("node_date", eventDate);
    Rounded(date, theme.secondary, 32);
    Label(date, "text_date", "", theme.captionSize, theme.text, TextAnchor::MiddleCenter);
    GameObject* dateLock = Node("node_lock", date, {1, 0.5f}, {1, 0.5f}, {-24, 0}, {32, 40});
    // The hole's colour is that of the date pill behind it, so the two must be changed together.
    Padlock(dateLock, {32, 40}, theme.textSecondary, theme.secondary);
    dateLock->SetActive(false);
    date->SetActive(false);
    GameObject* today = Stretched("node_today", eventDate);
    Rounded(today, theme.primary, 32);
    Label(today, "Text", "Today", theme.captionSize, theme.onPrimary);
    today->SetActive(false);
    GameObject* receive = Stretched("node_receive", eventDate);
    Rounded(receive, theme.currency, 32);
    Label(receive, "Text", "Free", theme.captionSize, theme.onPrimary);
    receive->SetActive(false);
    // The bar is off as well as its three states, so turning on a state alone shows nothing.
    eventDate->SetActive(false);
    return root;
}

}  // namespace

RectTransform* CatalogTemplates::Place(GameObject* object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                                       glm::vec2 position, glm::vec2 sizeDelta) {
    // The namespace has to be spelled out here and in the forwards below. Inside the class a plain
    // Place would find this very method and call itself without end.
    return huegarden::Place(object, anchorMin, anchorMax, pivot, position, sizeDelta);
}
GameObject* CatalogTemplates::Node(const char* name, GameObject* parent, glm::vec2 anchor, glm::vec2 pivot,
                                   glm::vec2 position, glm::vec2 size) {
    return huegarden::Node(name, parent, anchor, pivot, position, size);
}
GameObject* CatalogTemplates::Stretched(const char* name, GameObject* parent, float inset) {
    return huegarden::Stretched(name, parent, inset);
}
engine::ui::Image* CatalogTemplates::Rounded(GameObject* object, engine::Color color, int radius, bool touches) {
    return huegarden::Rounded(object, color, radius, touches);
}
engine::ui::Image* CatalogTemplates::Disc(GameObject* object, engine::Color color) { return huegarden::Disc(object, color); }
engine::ui::Text* CatalogTemplates::Label(GameObject* parent, const char* name, const std::string& text, int size,
                                          engine::Color color, TextAnchor alignment, float inset) {
    return huegarden::Label(parent, name, text, size, color, alignment, inset);
}

// Pairs each key with the address of its builder. No cell is built at this point; a builder runs
// when its template is asked for, with the parent to build under.
void CatalogTemplates::Register() {
    engine::Templates::Register(kItemTexture, &BuildTextureItem);
    engine::Templates::Register(kItemTheme, &BuildThemeItem);
    engine::Templates::Register(kItemPuzzle, &BuildPuzzleItem);
}

GameObject* CatalogTemplates::BuildTextureItem(GameObject* parent) {
    // The final false asks for the full picture cell with all its marks, not the reduced puzzle
    // tile.
    return BuildPictureCell("item_Texture", parent, TextureItem::normalAlbumSize, false);
}

GameObject* CatalogTemplates::BuildThemeItem(GameObject* parent) {
    const HueGardenTheme& theme = HueGardenTheme::Get();
    const int radius = static_cast<int>(theme.tileRadius);
    const float margin = 4 * theme.spacing;
    GameObject* root = engine::ui::CreateUiObject("item_Theme", parent);
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {ThemeItem::themeSizeW, ThemeItem::themeSizeH});
    // The row fills the page's width; its card (and what the card clips:
    // the banner and the title band) stands within the page margins.
    auto* card = RoundedMask(root, {ThemeItem::themeSizeW, ThemeItem::themeSizeH}, theme.secondary, radius,
                             static_cast<int>(margin));
    // RoundedMask turns touches off, but this shape is also the button's graphic, so they have to
    // be turned on again for the row to be tappable.
    card->SetRaycastTarget(true);
    auto* button = root->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(card);
    root->AddComponentWith<PrefabsObject>([](PrefabsObject& p) { p.prefabsObjectType = PrefabsObjectType::item_Theme; });

    GameObject* banner = Stretched("img_themeBanner", root);
    banner->AddComponent<engine::ui::RawImage>()->SetRaycastTarget(false);
    // Hidden at first, so the card's plain colour stands in for the banner until it is switched
    // on.
    banner->SetActive(false);

    GameObject* description = engine::ui::CreateUiObject("img_themeDescriptionBg", root);
    // Anchored along the whole bottom edge with a width delta of zero: as wide as the row at any
    // size, and 120 high. The mask on the root cuts its ends to the card.
    Place(description, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 120});
    auto* band = description->AddComponent<engine::ui::Image>();
    band->SetColor(engine::Color{theme.text.r, theme.text.g, theme.text.b, 0.55f});
    band->SetRaycastTarget(false);
    engine::ui::Text* title = Label(description, "text_themeName", "", theme.bodySize, theme.onPrimary, TextAnchor::MiddleLeft);
    // Inset from the card's left edge, clear of the player count on the right.
    Place(&title->gameObject(), {0, 0}, {1, 1}, {0, 0.5f}, {2 * margin, 0}, {-2 * margin - 2 * margin - 240, 0});
    // Its width of 240 is also written into the title's width above; a change here has to be made
    // there too.
    GameObject* online = Node("node_onlineUser", description, {1, 0.5f}, {1, 0.5f}, {-2 * margin, 0}, {240, 56});
    Rounded(online, engine::Color{1, 1, 1, 0.22f}, 28);
    GameObject* dot = Node("dot", online, {0, 0.5f}, {0, 0.5f}, {24, 0}, {20, 20});
    Disc(dot, theme.success);
    Label(online, "Text", "0", theme.captionSize, theme.onPrimary, TextAnchor::MiddleCenter);
    return root;
}

GameObject* CatalogTemplates::BuildPuzzleItem(GameObject* parent) {
    const HueGardenTheme& theme = HueGardenTheme::Get();
    const float edge = PuzzleItem::puzzleSize;
    const float pad = 3 * theme.spacing;
    GameObject* root = engine::ui::CreateUiObject("item_Puzzle", parent);
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {edge, edge});
    // The card takes touches for the whole puzzle's button, while the tiles built below carry
    // buttons of their own.
    auto* card = Rounded(root, theme.surface, static_cast<int>(theme.dialogRadius), true);
    auto* button = root->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(card);
    root->AddComponentWith<PrefabsObject>([](PrefabsObject& p) { p.prefabsObjectType = PrefabsObjectType::item_Puzzle; });

    GameObject* mask = Stretched("mask", root, pad);
    RoundedMask(mask, {edge - 2 * pad, edge - 2 * pad}, theme.background, static_cast<int>(theme.tileRadius));
    // Tile i is child i of the mask: three rows of three, left to right.
    const float inner = edge - 2 * pad;
    const float gap = theme.spacing;
    // Three tiles and the two gaps between them fill the inner width exactly: an inner width of
    // 948 with gaps of 12 gives tiles of 308.
    const float tile = (inner - 2 * gap) / 3;
    for (int i = 0; i < kPuzzleTiles; ++i) {
        GameObject* t = BuildPictureCell(("tile" + std::to_string(i)).c_str(), mask, tile, true);
        // Column and row come from the remainder and the quotient by three, plus half a tile
        // because the pivot is central. With tiles of 308 and gaps of 12, tile 4 gets x = 320 +
        // 154 = 474, the middle of 948.
        const float x = static_cast<float>(i % 3) * (tile + gap) + tile / 2;
        const float y = -(static_cast<float>(i / 3) * (tile + gap) + tile / 2);
        // The anchor is the mask's top left corner, which is why y was made negative to go down
        // the rows.
        Place(t, {0, 1}, {0, 1}, {0.5f, 0.5f}, {x, y}, {tile, tile});
    }
    // Must come after the tiles: it is then drawn over them when shown, and having no
    // PrefabsObject it marks the end of the tiles for PuzzleTilePlaces.
    GameObject* diagram = Stretched("rawImg_completionDiagram", mask);
    diagram->AddComponent<engine::ui::RawImage>()->SetRaycastTarget(false);
    diagram->SetActive(false);
    GameObject* receive = Node("node_receive", mask, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {320, 96});
    // Takes the tap (the card's button answers it), not the tile below.
    Rounded(receive, theme.currency, 48, true);
    Label(receive, "Text", "Free tile", theme.buttonSize, theme.onPrimary);
    receive->SetActive(false);
    // Fixed sizes here, unlike the picture cell's dots: centres 40 apart and dots 24 wide make a
    // row of 104 within the 120. As the mask's last child it is drawn over the rest of the card.
    GameObject* loading = Node("node_loading", mask, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 40});
    for (int i = 0; i < 3; ++i) {
        GameObject* d = Node(("dot" + std::to_string(i)).c_str(), loading, {0.5f, 0.5f}, {0.5f, 0.5f},
                             {(static_cast<float>(i) - 1.0f) * 40.0f, 0}, {24, 24});
        Disc(d, theme.primary);
    }
    return root;
}

// Collects the tiles in child order, so entry i is tile i. Hidden tiles are included, and a card
// without a mask gives an empty list.
std::vector<GameObject*> CatalogTemplates::PuzzleTilePlaces(GameObject& card) {
    std::vector<GameObject*> places;
    engine::Transform* mask = card.transform().Find("mask");
    if (!mask) return places;
    for (int i = 0; i < mask->ChildCount(); ++i) {
        GameObject& child = mask->GetChild(i)->gameObject();
        const auto* cell = child.GetComponent<PrefabsObject>();
        // Stops at the first child that isn't a picture cell and doesn't look further, so a new
        // child of the mask must be added after the tiles or the ones behind it are lost.
        if (!cell || cell->prefabsObjectType != PrefabsObjectType::item_Texture) break;
        places.push_back(&child);
    }
    return places;
}

// Shows the first `used` tiles in the smallest square grid that holds them, hides the rest and
// returns how many are shown.
int CatalogTemplates::ArrangePuzzleTiles(GameObject& card, int used) {
    const std::vector<GameObject*> places = PuzzleTilePlaces(card);
    // A negative number counts as zero, and one larger than the card's tiles is cut down to what
    // it has.
    const int count = std::clamp(used, 0, static_cast<int>(places.size()));
    engine::Transform* mask = card.transform().Find("mask");
    // Leaving here at zero also keeps the tile size below from being divided by a side of zero.
    if (!mask || count == 0) {
        for (GameObject* place : places) place->SetActive(false);
        return count;
    }
    // Rounding the square root up gives the columns: 4 tiles make a side of 2, while 5 to 9 make
    // 3. Rows that aren't needed stay empty at the bottom, since the grid is filled from the top
    // left.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    // Measured from the mask as it is now, not from the template's constant, so the grid follows a
    // card that was given another size. The mask must have its size by the time of this call.
    const float inner = RectTransform::Of(mask->gameObject())->GetRect().width;
    const float gap = HueGardenTheme::Get().spacing;
    const float tile = (inner - static_cast<float>(side - 1) * gap) / static_cast<float>(side);
    // Goes through every tile, not just the used ones, so a card can be arranged again for a
    // larger or smaller number.
    for (int i = 0; i < static_cast<int>(places.size()); ++i) {
        GameObject* place = places[static_cast<std::size_t>(i)];
        if (i >= count) {
            place->SetActive(false);
            continue;
        }
        place->SetActive(true);
        // The same grid as in BuildPuzzleItem, but with `side` columns. For 4 tiles, an inner
        // width of 948 and gaps of 12, a tile is 468 wide and tile 3 is centred at (714, -714).
        const float x = static_cast<float>(i % side) * (tile + gap) + tile / 2;
        const float y = -(static_cast<float>(i / side) * (tile + gap) + tile / 2);
        // Only the tile's own rectangle is set. Its stretched children follow the new size, while
        // parts with a fixed size, such as the dots and the lock, keep the one they were built
        // with.
        Place(place, {0, 1}, {0, 1}, {0.5f, 0.5f}, {x, y}, {tile, tile});
    }
    return count;
}

}  // namespace huegarden
