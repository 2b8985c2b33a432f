/*
 * Builds the catalog screen's object trees in code and registers them, with the two looks of its
 * buttons, for later lookup by path. The small helpers at the top draw pictures and assemble
 * buttons, scroll views, pages and sections; the Build functions compose them into pages, bars and
 * overlays under one root. Objects are found again by name, both here and by the panel's
 * behaviour, so a name is part of the contract and not just a label. Creation order matters too:
 * later siblings draw over earlier ones, and some steps look up objects that an earlier step made.
 * Where a button's icon art is missing, a plain pill with text takes its place.
 */
#include "src/huegarden/catalog/SelectionPanelTemplate.h"

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Resources.h"
#include "engine/runtime/Assets.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "src/huegarden/catalog/BtnImagesAsset.h"
#include "src/huegarden/catalog/CatalogTemplates.h"
#include "src/huegarden/catalog/HueGardenTheme.h"
#include "src/huegarden/catalog/PuzzleItem.h"
#include "src/huegarden/catalog/SelectionPanel.h"
#include "src/huegarden/catalog/ShowAlonePanelTemplate.h"
#include "src/huegarden/catalog/SignInBannerTemplates.h"
#include "src/huegarden/catalog/UIManager.h"
#include "src/huegarden/catalog/VHScrollRect.h"
#include "src/huegarden/data/TranslatableText.h"

namespace huegarden {
namespace {

using engine::GameObject;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;
using T = CatalogTemplates;

constexpr float kScreenWidth = 1080;

// A copy of the theme's rounded shape in one colour: the on and off looks
// of a button are pictures, so each look carries its own colour.
std::shared_ptr<engine::Sprite> ColouredShape(const std::shared_ptr<engine::Sprite>& shape, engine::Color color) {
    // The whole texture is copied, not just the sprite's part of it, so the shape's rect and
    // border can be passed on unchanged below.
    const auto& source = shape->texture();
    auto texture = std::make_shared<engine::Texture2D>(source->Width(), source->Height());
    texture->SetFilter(engine::FilterMode::Bilinear);
    texture->SetWrap(engine::WrapMode::Clamp);
    const engine::Color32 c = color.ToBytes();
    std::vector<engine::Color32> pixels(source->Pixels32().begin(), source->Pixels32().end());
    // The shape gives only its alpha; its own colour is dropped. The two alphas multiply, so a
    // texel of 200 under a colour alpha of 153 becomes 200 * 153 / 255 = 120, and smooth edges
    // stay smooth in a translucent colour.
    for (engine::Color32& p : pixels) p = {c.r, c.g, c.b, static_cast<std::uint8_t>(p.a * c.a / 255)};
    texture->SetPixels32(pixels);
    texture->Apply();
    // Keeping the border lets the coloured copy be sliced like the original, so corners hold their
    // shape at any button size.
    return engine::Sprite::Create(texture, shape->rect(), {0.5f, 0.5f}, 100.0f, shape->border());
}

// One name serves as both key and display name. Callers register the asset under that same name in
// the asset folder, so the three must stay equal.
BtnImagesAsset Looks(const char* name, std::shared_ptr<engine::Sprite> on, std::shared_ptr<engine::Sprite> off,
                     engine::Color textOn, engine::Color textOff) {
    BtnImagesAsset asset;
    asset.btnPrimaryKey = name;
    asset.btnName = name;
    asset.sprite_on = std::move(on);
    asset.sprite_off = std::move(off);
    asset.textColor_on = textOn.ToBytes();
    asset.textColor_off = textOff.ToBytes();
    return asset;
}

// Coverage of a texel by a rounded box (centre, half size, corner radius),
// sampled 4 x 4 for smooth edges.
float BoxCoverage(int x, int y, glm::vec2 centre, glm::vec2 half, float radius) {
    int inside = 0;
    for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
            // The samples sit at the middles of a 4 x 4 grid inside the texel, at offsets 0.125,
            // 0.375, 0.625 and 0.875.
            const glm::vec2 p{static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.0f,
                              static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.0f};
            // Folds the sample into one quadrant and measures it from the centre of that
            // quadrant's corner circle.
            const glm::vec2 q = glm::abs(p - centre) - half + glm::vec2(radius);
            // Signed distance to the rounded outline, negative inside. With a half size of 96 x 64
            // and a radius of 64, a sample 90 to the right of the centre has q = (58, 0) and d =
            // 58 - 64 = -6, so it counts; the box's sharp corner has q = (64, 64) and d of about
            // 26.5, so it is cut off.
            const float d = glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
            inside += d <= 0.0f ? 1 : 0;
        }
    }
    // Sixteen samples give coverage in steps of 1/16, from 0 for outside to 1 for fully inside.
    return static_cast<float>(inside) / 16.0f;
}

// A button's picture drawn from the built-in icon at `art` (white ink on a
// clear ground): a box of `box` canvas units at two texels a unit, with
// an optional rounded plate (`plateCentre`, `plateHalf` in texels from the
// bottom left, `plateRadius`) and the icon tinted and centred at
// `iconCentre`. Nothing when the icon is not in the built-in folder.
std::shared_ptr<engine::Sprite> IconLook(const std::string& art, glm::vec2 box, glm::vec2 iconCentre, engine::Color ink,
                                         std::optional<engine::Color> plate, glm::vec2 plateCentre = {},
                                         glm::vec2 plateHalf = {}, float plateRadius = 0) {
    // Callers must expect null here: it is how they learn to fall back to a pill with text.
    const std::shared_ptr<engine::Texture2D> icon = engine::Resources::LoadTexture(art);
    if (!icon) return nullptr;
    // A tab box of 168 x 160 units becomes a picture of 336 x 320 texels. The centres passed in
    // are already in texels, while the box is in units.
    const int width = static_cast<int>(box.x * 2), height = static_cast<int>(box.y * 2);
    const int iconLeft = static_cast<int>(iconCentre.x) - icon->Width() / 2;
    const int iconBottom = static_cast<int>(iconCentre.y) - icon->Height() / 2;
    const auto iconPixels = icon->Pixels32();
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Starts as clear white; a texel that neither plate nor icon touches keeps that value.
            glm::vec4 out{1, 1, 1, 0};
            // Lays a colour over what is there, with alpha not premultiplied, hence the division
            // by the combined alpha. Opaque ink at coverage 0.5 on an opaque plate gives alpha 0.5
            // + 1 * 0.5 = 1 and an even mix of the two colours. The early return avoids dividing
            // by zero where both are clear.
            auto over = [&out](engine::Color c, float coverage) {
                const float a = c.a * coverage;
                const float alpha = a + out.a * (1.0f - a);
                if (alpha <= 0.0f) return;
                const glm::vec3 rgb = (glm::vec3(c.r, c.g, c.b) * a + glm::vec3(out) * out.a * (1.0f - a)) / alpha;
                out = {rgb, alpha};
            };
            // The plate goes first so that the ink lands on top of it; swapped, an opaque plate
            // would hide the icon.
            if (plate) over(*plate, BoxCoverage(x, y, plateCentre, plateHalf, plateRadius));
            // Position within the icon. The test below keeps the read inside the icon's pixels,
            // and since the loops run over the picture, an icon larger than the box is cropped at
            // its edges. Only the icon's alpha is used, so the art's own colour has no effect.
            const int ix = x - iconLeft, iy = y - iconBottom;
            if (ix >= 0 && iy >= 0 && ix < icon->Width() && iy < icon->Height())
                over(ink, static_cast<float>(iconPixels[static_cast<std::size_t>(ix + iy * icon->Width())].a) / 255.0f);
            pixels[static_cast<std::size_t>(x + y * width)] = engine::Color{out.r, out.g, out.b, out.a}.ToBytes();
        }
    }
    auto texture = std::make_shared<engine::Texture2D>(width, height);
    texture->SetFilter(engine::FilterMode::Bilinear);
    texture->SetWrap(engine::WrapMode::Clamp);
    texture->SetPixels32(pixels);
    texture->Apply();
    return engine::Sprite::Create(texture);
}

// A bottom tab's two looks from "huegarden/<art>_on" and "_off": the
// selected tab's icon in the primary colour on a soft plate, the others'
// in the secondary text colour; the box's lower part stays clear for the
// caption. Made once per tab.
struct TabPictures {
    std::shared_ptr<engine::Sprite> on, off;
};
const TabPictures& TabLooks(const std::string& art) {
    // Shared by the bottom bar and the button assets, so both show the same sprites. The colours
    // are the theme's at the first call for a tab, and null looks from missing art are kept as
    // well. References into a std::map stay valid as it grows, which makes returning one sound.
    static std::map<std::string, TabPictures> made;
    auto [it, fresh] = made.try_emplace(art);
    if (!fresh) return it->second;
    const HueGardenTheme& theme = HueGardenTheme::Get();
    const glm::vec2 box{SelectionPanelTemplate::kTabWidth, SelectionPanelTemplate::kTabHeight};
    // In texels from the bottom left: the icon's plate in the upper part.
    const glm::vec2 plateHalf{SelectionPanelTemplate::kTabPlateWidth, SelectionPanelTemplate::kTabPlateHeight};
    // Half of the picture's width is box.x, as there are two texels to a unit. The height is
    // measured down from the top: with a spacing of 8 it would be 320 - 16 - 64 = 240, leaving 16
    // texels above the plate.
    const glm::vec2 plateCentre{box.x, 2 * box.y - 2 * theme.spacing - plateHalf.y};
    const std::string folder = "huegarden/";
    // The radius equals the plate's half height, so its ends are full half circles: 192 x 128
    // texels with a radius of 64.
    it->second.on = IconLook(folder + art + "_on", box, plateCentre, theme.primary, theme.secondary, plateCentre, plateHalf,
                             plateHalf.y);
    // No plate, but the same icon centre as the on look, so the icon does not jump when the tab is
    // selected.
    it->second.off = IconLook(folder + art + "_off", box, plateCentre, theme.textSecondary, std::nullopt);
    return it->second;
}

// The music switch's two looks: a white note on the primary disc while the
// music plays, the struck note on a soft disc while it is off.
TabPictures MusicLooks() {
    // Draws new pictures on each call, unlike TabLooks; the top bar and the button assets each
    // hold a set of their own.
    const HueGardenTheme& theme = HueGardenTheme::Get();
    // At 104 units a side the picture is 208 texels wide. The box's size in units is then also the
    // half size in texels, so it serves as centre, plate half size and radius, and the rounded box
    // becomes a disc that fills the picture.
    const glm::vec2 box{SelectionPanelTemplate::kAudioButtonSide, SelectionPanelTemplate::kAudioButtonSide};
    const glm::vec2 centre = box;  // the middle, in texels
    return {IconLook("huegarden/music_on", box, centre, theme.onPrimary, theme.primary, centre, box, box.x),
            IconLook("huegarden/music_off", box, centre, theme.textSecondary, theme.secondary, centre, box, box.x)};
}

// A button drawn as a sliced shape, white so its looks' own colours show.
engine::ui::Button* ShapeButton(GameObject* object, int radius) {
    // The button is returned with its image as target graphic, so a caller can colour the shape
    // through TargetGraphic(). A radius of half the button's height gives a pill.
    auto* image = object->AddComponent<engine::ui::Image>();
    image->SetSprite(HueGardenTheme::RoundedSprite(radius));
    image->SetType(engine::ui::Image::Type::Sliced);
    image->SetRaycastTarget(true);
    auto* button = object->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(image);
    return button;
}

// A scroll view that clips to its own rectangle, with a content of the
// given anchors and pivot.
template <class Scroll>
Scroll* ScrollView(GameObject* view, glm::vec2 contentAnchorMin, glm::vec2 contentAnchorMax, glm::vec2 pivot,
                   glm::vec2 contentSize, bool horizontal) {
    // The view is its own viewport: the mask, the drag catcher and the scroll behaviour all sit on
    // this one object, and only the content is a child.
    view->AddComponent<engine::ui::RectMask>();
    // Catches the drags that start between cells.
    auto* hit = view->AddComponent<engine::ui::Image>();
    // Invisible, yet still a raycast target: alpha 0 hides the image without taking it out of hit
    // testing.
    hit->SetColor({1, 1, 1, 0});
    hit->SetRaycastTarget(true);
    GameObject* content = engine::ui::CreateUiObject("content", view);
    // A content size of 0 along the scroll axis is a valid start; several callers pass it, and the
    // content then has to be given its length before there is anything to scroll.
    RectTransform* rect = T::Place(content, contentAnchorMin, contentAnchorMax, pivot, {0, 0}, contentSize);
    auto* scroll = view->AddComponent<Scroll>();
    scroll->SetContent(rect);
    scroll->SetViewport(RectTransform::Of(*view));
    // Exactly one axis is enabled, so the flag picks between a sideways strip and a vertical list.
    scroll->SetHorizontal(horizontal);
    scroll->SetVertical(!horizontal);
    return scroll;
}

// A vertical page of a catalog tab: stretched over the area between the bars.
GameObject* PageArea(const char* name, GameObject* panel, bool active) {
    GameObject* page = engine::ui::CreateUiObject(name, panel, active);
    RectTransform* rect = RectTransform::Of(*page);
    rect->SetAnchors({0, 0}, {1, 1});
    // The insets equal the heights of the two bars, so a page never lies under them. On the 1920
    // high reference canvas this leaves 1920 - 160 - 176 = 1584 units.
    rect->SetOffsetMin({0, SelectionPanelTemplate::kBottomBarHeight});
    rect->SetOffsetMax({0, -SelectionPanelTemplate::kTopBarHeight});
    return page;
}

GameObject* TextButton(const char* name, GameObject* parent, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position,
                       glm::vec2 size, const std::string& caption, engine::Color back, engine::Color ink, int fontSize) {
    GameObject* object = T::Node(name, parent, anchor, pivot, position, size);
    // Rounds by half the height, truncated to a whole number: a button 64 high gets a radius of
    // 32.
    ShapeButton(object, static_cast<int>(size.y / 2))->TargetGraphic()->SetColor(back);
    T::Label(object, "Text", caption, fontSize, ink);
    return object;
}

// A section of the discover page: a title line (its "description" label
// holds a {0} pattern for the dates) with "See all", over a strip.
GameObject* Section(const char* name, GameObject* content, const char* title, float height, bool active) {
    const HueGardenTheme& theme = HueGardenTheme::Get();
    GameObject* section = engine::ui::CreateUiObject(name, content, active);
    // Sections have a fixed width and height and hang from the top left, so their contents are
    // placed by distance from the top. The caller's height must cover the title line and whatever
    // it puts below it.
    T::Place(section, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {kScreenWidth, height});
    GameObject* head = T::Node("head", section, {0, 1}, {0, 1}, {0, 0}, {kScreenWidth, 88});
    engine::ui::Text* label = T::Label(head, "title", title, theme.titleSize, theme.text, TextAnchor::MiddleLeft);
    // Starts 40 from the left and is 320 narrower than the line, so it ends at 800, short of the
    // "See all" button, which begins at 1080 - 32 - 200 = 848.
    T::Place(&label->gameObject(), {0, 0}, {1, 1}, {0, 0.5f}, {40, 0}, {-320, 0});
    return section;
}

void DateLine(GameObject* section, const char* pattern) {
    const HueGardenTheme& theme = HueGardenTheme::Get();
    engine::ui::Text* line = T::Label(section, "description", pattern, theme.captionSize, theme.textSecondary, TextAnchor::MiddleLeft);
    // Covers 80 to 128 below the section's top, so a section with a date line must start its strip
    // or card lower than one without: 136 instead of 96 on the discover page.
    T::Place(&line->gameObject(), {0, 1}, {0, 1}, {0, 1}, {40, -80}, {700, 48});
}

void ViewAll(GameObject* section) {
    const HueGardenTheme& theme = HueGardenTheme::Get();
    // Hangs from the section's top right corner and covers 16 to 80 from the top, within the 88
    // high title line.
    TextButton("btn_viewAll", section, {1, 1}, {1, 1}, {-32, -16}, {200, 64}, "See all", theme.secondary, theme.primary,
               theme.captionSize);
}

VHScrollRect* Strip(const char* name, GameObject* section, float top, float height) {
    GameObject* view = engine::ui::CreateUiObject(name, section);
    // `top` is a distance down from the section's top edge; y grows upwards, hence the minus sign.
    T::Place(view, {0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {0, height});
    return ScrollView<VHScrollRect>(view, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {kScreenWidth, height}, true);
}

void BuildTopBar(GameObject* panel) {
    const HueGardenTheme& theme = HueGardenTheme::Get();
    GameObject* bar = engine::ui::CreateUiObject("tapBar_top", panel);
    T::Place(bar, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, SelectionPanelTemplate::kTopBarHeight});
    auto* back = bar->AddComponent<engine::ui::Image>();
    back->SetColor(theme.background);
    // Takes the presses that land between the bar's buttons.
    back->SetRaycastTarget(true);

    const float side = SelectionPanelTemplate::kAudioButtonSide;
    GameObject* audio = T::Node("btn_Audio", bar, {0, 0.5f}, {0, 0.5f}, {40, 0}, {side, side});
    // Both pictures are required, as in RegisterButtonAssets. The same test in both places keeps
    // the button built here in step with the looks registered for it: picture with pictures, pill
    // with pills.
    if (const TabPictures music = MusicLooks(); music.on && music.off) {
        auto* image = audio->AddComponent<engine::ui::Image>();
        image->SetSprite(music.on);
        image->SetRaycastTarget(true);
        audio->AddComponent<engine::ui::Button>()->SetTargetGraphic(image);
    } else {
        // Without its art the switch is a note on a pill of its looks' colour.
        ShapeButton(audio, static_cast<int>(side / 2));
        T::Label(audio, "Text", "\u266A", theme.titleSize, theme.onPrimary);
    }

    // A counter: a pill with its coin and the count (the first text under it).
    auto counter = [&](const char* name, float x, const char* mark) {
        GameObject* pill = T::Node(name, bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {264, 88});
        ShapeButton(pill, 44)->TargetGraphic()->SetColor(theme.surface);
        // Made before the coin and the plus because their marks are texts too; a search for the
        // first text under the pill must meet the count.
        engine::ui::Text* count = T::Label(pill, "Text", "0", theme.bodySize, theme.text, TextAnchor::MiddleCenter);
        T::Place(&count->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {28, 0}, {-120, 0});
        GameObject* coin = T::Node("coin", pill, {0, 0.5f}, {0, 0.5f}, {12, 0}, {64, 64});
        T::Disc(coin, theme.currency);
        T::Label(coin, "mark", mark, theme.captionSize, theme.onPrimary);
        GameObject* plus = T::Node("plus", pill, {1, 0.5f}, {1, 0.5f}, {-12, 0}, {56, 56});
        T::Disc(plus, theme.primary);
        T::Label(plus, "mark", "+", theme.bodySize, theme.onPrimary);
    };
    // The pills are 264 wide and centred 150 to either side of the middle, which leaves a gap of
    // 300 - 264 = 36 between them.
    counter("diamond", -150, "\u25C6");
    counter("promptProps", 150, "?");

    GameObject* privacy = T::Node("btn_PrivacyPolicy", bar, {1, 0.5f}, {1, 0.5f}, {-40, 0}, {104, 104});
    ShapeButton(privacy, 52)->TargetGraphic()->SetColor(theme.secondary);
    T::Label(privacy, "Text", "i", theme.titleSize, theme.primary);
}

void BuildBottomBar(GameObject* panel) {
    const HueGardenTheme& theme = HueGardenTheme::Get();
    GameObject* bar = engine::ui::CreateUiObject("tapBar_bottom", panel);
    T::Place(bar, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, SelectionPanelTemplate::kBottomBarHeight});
    auto* back = bar->AddComponent<engine::ui::Image>();
    back->SetColor(theme.surface);
    back->SetRaycastTarget(true);
    struct Tab {
        const char* name;
        const char* caption;
        const char* art;
    };
    const Tab tabs[] = {{"btn_Album", "Albums", "tab_album"},       {"btn_HistoricalAlbum", "My Works", "tab_works"},
                        {"btn_Themes", "Themes", "tab_themes"},     {"btn_Discover", "Discover", "tab_discover"},
                        {"btn_signIn", "Sign in", "tab_signin"},    {"btn_Tesselka", "Tesselka", "tab_tesselka"}};
    constexpr float kWidth = SelectionPanelTemplate::kTabWidth, kGap = 8;
    // Centres the row: six tabs and five gaps take 6 * 168 + 5 * 8 = 1048, so it starts at (1080 -
    // 1048) / 2 = 16 and each tab follows 176 after the last. The 6 and 5 here and the loop's
    // bound must change along with the table.
    const float start = (kScreenWidth - (6 * kWidth + 5 * kGap)) / 2;
    for (int i = 0; i < 6; ++i) {
        GameObject* tab = T::Node(tabs[i].name, bar, {0, 0.5f}, {0, 0.5f}, {start + static_cast<float>(i) * (kWidth + kGap), 0},
                                  {kWidth, SelectionPanelTemplate::kTabHeight});
        const TabPictures& looks = TabLooks(tabs[i].art);
        if (looks.off) {
            // The icon above its caption; the tabs with looks of their own
            // change the picture when selected, the other two keep this one.
            auto* image = tab->AddComponent<engine::ui::Image>();
            // Every tab starts in its off look; the on look is reached through the registered
            // button assets.
            image->SetSprite(looks.off);
            image->SetRaycastTarget(true);
            tab->AddComponent<engine::ui::Button>()->SetTargetGraphic(image);
            engine::ui::Text* caption = T::Label(tab, "Text", tabs[i].caption, theme.captionSize, theme.textSecondary);
            // Anchored to the tab's bottom edge, in the part of the picture that the icon's plate
            // leaves clear.
            T::Place(&caption->gameObject(), {0, 0}, {1, 0}, {0.5f, 0}, {0, theme.spacing}, {0, 6 * theme.spacing});
        } else {
            // Without the art: a pill with its caption.
            auto* button = ShapeButton(tab, 56);
            T::Label(tab, "Text", tabs[i].caption, theme.captionSize, theme.textSecondary);
            // The last two tabs have no registered looks, so their colour is set here. The first
            // four stay white, as a tint would mix with the colours their looks carry.
            if (i >= 4) button->TargetGraphic()->SetColor(i == 4 ? theme.secondary : theme.surface);
        }
    }
    // Needs the loop above to have run, and the name to match the table: the result of Find is
    // used without a test.
    GameObject* dot = T::Node("node_reddot", &bar->transform().Find("btn_Discover")->gameObject(), {1, 1}, {1, 1},
                              {-12, -8}, {24, 24});
    T::Disc(dot, theme.danger);
    dot->SetActive(false);
}

void BuildAlbumPage(GameObject* panel) {
    // The one page that starts active; the other pages are built hidden.
    GameObject* page = PageArea("panel_Normal", panel, true);
    GameObject* tabs = engine::ui::CreateUiObject("btn_Scroll", page);
    T::Place(tabs, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, SelectionPanelTemplate::kTabStripHeight});
    // The content starts with no width and grows to the right from the left edge, as its pivot is
    // there.
    auto* strip = ScrollView<engine::ui::ScrollRect>(tabs, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, true);
    strip->SetMovementType(engine::ui::ScrollRect::MovementType::Clamped);

    GameObject* pager = engine::ui::CreateUiObject("scroll_AlbumParent", page);
    RectTransform* rect = RectTransform::Of(*pager);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({0, 0});
    // Begins where the tab strip ends, so the two never overlap: 1584 - 128 = 1456 units of height
    // on the reference canvas.
    rect->SetOffsetMax({0, -SelectionPanelTemplate::kTabStripHeight});
    auto* scroll = ScrollView<VHScrollRect>(pager, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, true);
    scroll->SetMovementType(engine::ui::ScrollRect::MovementType::Clamped);
}

void BuildThemesPage(GameObject* panel) {
    GameObject* page = PageArea("panel_Themes", panel, false);
    GameObject* view = T::Stretched("scroll_Themes", page);
    // One screen wide with no height yet; the top left pivot makes the content grow downwards.
    ScrollView<VHScrollRect>(view, {0, 1}, {0, 1}, {0, 1}, {kScreenWidth, 0}, false);
}

void BuildDiscoverPage(GameObject* panel) {
    GameObject* page = PageArea("panel_Discover", panel, false);
    GameObject* view = T::Stretched("scroll_Discover", page);
    auto* scroll = ScrollView<VHScrollRect>(view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, false);
    GameObject* content = &scroll->Content()->gameObject();
    // The sections are stacked by a layout group, so one only has to state its own size, not its
    // position.
    auto* column = content->AddComponent<engine::ui::VerticalLayoutGroup>();
    column->SetSpacing(32);
    column->SetPadding({0, 0, 24, 48});
    // With control and expansion off, the group moves the sections but leaves the sizes set in
    // Section alone.
    column->SetChildControlWidth(false);
    column->SetChildControlHeight(false);
    column->SetChildForceExpandWidth(false);
    column->SetChildForceExpandHeight(false);
    // Makes the content as high as the stacked sections; its initial height of 0 would leave
    // nothing to scroll through.
    content->AddComponent<engine::ui::ContentSizeFitter>()->SetVerticalFit(engine::ui::ContentSizeFitter::FitMode::PreferredSize);

    // The activity puzzle: its own card, shown while one runs.
    const float cardTop = 136;
    // The height is the card's top plus its side, so the card ends exactly at the section's lower
    // edge.
    GameObject* activity = Section("ActivityPuzzle", content, "Puzzle event", cardTop + PuzzleItem::puzzleSize, false);
    DateLine(activity, "{0}");
    GameObject* card = CatalogTemplates::BuildPuzzleItem(activity);
    T::Place(card, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -cardTop}, {PuzzleItem::puzzleSize, PuzzleItem::puzzleSize});

    // The only section active from the start. Without a date line its strip begins at 96, 8 below
    // the title line, for a total of 96 + 965 = 1061.
    GameObject* puzzles = Section("Puzzle", content, "Puzzles", 96 + SelectionPanelTemplate::kStripHeight, true);
    ViewAll(puzzles);
    Strip("scroll_Puzzles", puzzles, 96, SelectionPanelTemplate::kStripHeight);

    GameObject* calendar = Section("ActivityAlbum", content, "Daily pictures", cardTop + 960, false);
    DateLine(calendar, "{0}");
    ViewAll(calendar);
    Strip("scroll_ActivityAlbum", calendar, cardTop, 960);
}

void BuildWorksPages(GameObject* panel) {
    const HueGardenTheme& theme = HueGardenTheme::Get();
    GameObject* works = PageArea("panel_Historical", panel, false);
    // Covers 16 to 112 below the page's top; the lists below start at 128, which leaves the same
    // 16 under the bar as above it.
    GameObject* bar = T::Node("tapBar", works, {0.5f, 1}, {0.5f, 1}, {0, -16}, {kScreenWidth - 64, 96});
    // White under their looks, which carry the colours.
    const engine::Color white{1, 1, 1, 1};
    TextButton("btn_showUndoneScroll", bar, {0, 0.5f}, {0, 0.5f}, {0, 0}, {320, 88}, "In progress", white, theme.onPrimary,
               theme.captionSize);
    // Sits at 320 + 16 = 336, one button width and a gap after the first.
    TextButton("btn_showCompletedScroll", bar, {0, 0.5f}, {0, 0.5f}, {336, 0}, {320, 88}, "Finished", white, theme.text,
               theme.captionSize);
    TextButton("btn_signIn", bar, {1, 0.5f}, {1, 0.5f}, {0, 0}, {200, 88}, "Sign in", theme.currency, theme.onPrimary,
               theme.captionSize);
    // Both lists fill the same rectangle and start hidden, so they are meant to be shown one at a
    // time.
    for (const char* name : {"scroll_Completed", "scroll_Undone"}) {
        GameObject* view = engine::ui::CreateUiObject(name, works, false);
        RectTransform* rect = RectTransform::Of(*view);
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, -128});
        ScrollView<engine::ui::ScrollRect>(view, {0, 1}, {0, 1}, {0, 1}, {kScreenWidth, 0}, false);
    }

    // A child of the panel and not of the works page, so its shade can stretch over the whole
    // screen.
    GameObject* selected = T::Stretched("panel_SelectedHistorical", panel);
    selected->AddComponent<engine::ui::Image>()->SetColor(theme.shade);
    // Raised by 160 to make room for the buttons: its lower edge is at 160 - 430 = -270, and the
    // first row's upper edge at -360 + 48 = -312.
    GameObject* picture = T::Node("Picture", selected, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 160}, {860, 860});
    T::Rounded(picture, theme.surface, static_cast<int>(theme.dialogRadius));
    GameObject* mask = T::Stretched("mask", picture, 24);
    mask->AddComponent<engine::ui::RectMask>();
    // The colour layer is created before the line layer, so the lines are drawn over it.
    T::Stretched("rwaImg_Coloring", mask)->AddComponent<engine::ui::RawImage>();
    T::Stretched("rawImg_LineDarft", mask)->AddComponent<engine::ui::RawImage>();
    // Continue (a work in progress) and Save (a finished one) are never
    // shown together: they share the primary place.
    struct Action {
        const char* name;
        const char* caption;
        glm::vec2 place;
        engine::Color back, ink;
    };
    // The captions are keys of the string table, translated when the panel first shows.
    const Action actions[] = {{"btn_Continue", "继续", {-216, -360}, theme.primary, theme.onPrimary},
                              {"btn_Save", "保存", {-216, -360}, theme.primary, theme.onPrimary},
                              {"btn_Replay", "重玩", {216, -360}, theme.surface, theme.text},
                              {"btn_Share", "分享", {-216, -480}, theme.surface, theme.text},
                              {"btn_Delete", "删除", {216, -480}, theme.danger, theme.onPrimary},
                              {"btn_Cancel", "取消", {0, -600}, theme.secondary, theme.text}};
    for (const Action& a : actions) {
        GameObject* button = TextButton(a.name, selected, {0.5f, 0.5f}, {0.5f, 0.5f}, a.place, {400, 96}, a.caption, a.back,
                                        a.ink, theme.buttonSize);
        // Relies on TextButton naming its label "Text"; the result of Find is used without a test.
        button->transform().Find("Text")->gameObject().AddComponent<TranslatableText>();
    }
    selected->SetActive(false);
}

void BuildOverPages(GameObject* panel) {
    // Runs after the pages and bars are made, both to lie over them and because the banner strip
    // is attached to "panel_Normal", which must already exist.
    ShowAlonePanelTemplate::Build(panel);

    // Over the pages and the bars.
    SignInBannerTemplates::BuildSignInPanel(panel);
    // At the top of the album page, shown once banners come.
    SignInBannerTemplates::BuildBannerStrip(&panel->transform().Find("panel_Normal")->gameObject());
}

}  // namespace

void SelectionPanelTemplate::RegisterButtonAssets() {
    const HueGardenTheme& theme = HueGardenTheme::Get();
    const auto pill = HueGardenTheme::RoundedSprite(56);
    const auto on = ColouredShape(pill, theme.primary);
    // Fully clear, so in the fallback an unselected tab shows just its caption, with no pill
    // behind it.
    const auto clear = ColouredShape(pill, engine::Color{1, 1, 1, 0});
    const auto soft = ColouredShape(pill, theme.secondary);
    const auto grey = ColouredShape(pill, engine::Color{theme.textSecondary.r, theme.textSecondary.g, theme.textSecondary.b, 0.6f});
    const std::string folder = std::string(BtnImagesAsset::kFolder) + "/";
    struct Tab {
        const char* name;
        const char* art;
    };
    // Just the tabs that switch looks; the sign-in and Tesselka tabs keep what BuildBottomBar gave
    // them.
    for (const Tab tab : {Tab{"btn_Album", "tab_album"}, Tab{"btn_Themes", "tab_themes"}, Tab{"btn_Discover", "tab_discover"},
                          Tab{"btn_HistoricalAlbum", "tab_works"}}) {
        const TabPictures& looks = TabLooks(tab.art);
        // The text colours differ by case: with pictures the selected caption stands on the bar
        // and takes the primary colour, while in the fallback it stands on a primary pill and
        // needs the onPrimary colour.
        if (looks.on && looks.off)
            engine::Assets::Register(folder + tab.name, Looks(tab.name, looks.on, looks.off, theme.primary, theme.textSecondary));
        else
            engine::Assets::Register(folder + tab.name, Looks(tab.name, on, clear, theme.onPrimary, theme.textSecondary));
    }
    for (const char* list : {"btn_ShowCompletedScroll", "btn_ShowUndoneScroll"})
        engine::Assets::Register(folder + list, Looks(list, on, soft, theme.onPrimary, theme.text));
    engine::Assets::Register(folder + "btn_SlideToAlbum", Looks("btn_SlideToAlbum", on, soft, theme.onPrimary, theme.text));
    // Mirrors the test in BuildTopBar. Both text colours are the same, so the fallback's note
    // differs only in the pill behind it.
    if (const TabPictures music = MusicLooks(); music.on && music.off)
        engine::Assets::Register(folder + "btn_Audio", Looks("btn_Audio", music.on, music.off, theme.onPrimary, theme.onPrimary));
    else
        engine::Assets::Register(folder + "btn_Audio", Looks("btn_Audio", on, grey, theme.onPrimary, theme.onPrimary));
}

void SelectionPanelTemplate::RegisterPanel() {
    // Stores the builder under the path; no object is made until the template is used.
    engine::Templates::Register(UIManager::TemplatePath(PanelType::SelectionPanel), &BuildSelectionPanel);
}

void SelectionPanelTemplate::Register() {
    engine::Templates::Register(SelectionPanel::kScrollChildren, &BuildScrollChildren);
    engine::Templates::Register(SelectionPanel::kBtnSlideToAlbum, &BuildSlideToAlbum);
    engine::Templates::Register(SelectionPanel::kItemFeaturedAlbum, &BuildFeaturedAlbum);
    SignInBannerTemplates::Register();
    // Unlike the builders, which are only stored, the looks are drawn at once, so the theme and
    // the built-in icons must be available at this point; icons that fail to load lead to the pill
    // looks.
    RegisterButtonAssets();
}

GameObject* SelectionPanelTemplate::BuildSelectionPanel(GameObject* parent) {
    GameObject* root = engine::ui::CreateUiObject("SelectionPanel", parent);
    T::Place(root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The order sets what covers what: pages first, then the bars, then the overlays.
    BuildAlbumPage(root);
    BuildThemesPage(root);
    BuildDiscoverPage(root);
    BuildWorksPages(root);
    BuildTopBar(root);
    BuildBottomBar(root);
    BuildOverPages(root);
    // The action panel's shade covers the bars too.
    if (engine::Transform* actions = root->transform().Find("panel_SelectedHistorical")) actions->SetAsLastSibling();
    // Added last, when the tree is complete, since the behaviour finds its objects by path.
    root->AddComponent<SelectionPanel>();
    return root;
}

GameObject* SelectionPanelTemplate::BuildScrollChildren(GameObject* parent) {
    GameObject* view = engine::ui::CreateUiObject("scroll_Children", parent);
    // As high as its parent but fixed at one screen width, so pages can be set side by side in the
    // album pager.
    T::Place(view, {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {kScreenWidth, 0});
    ScrollView<VHScrollRect>(view, {0, 1}, {0, 1}, {0, 1}, {kScreenWidth, 0}, false);
    return view;
}

GameObject* SelectionPanelTemplate::BuildSlideToAlbum(GameObject* parent) {
    const HueGardenTheme& theme = HueGardenTheme::Get();
    GameObject* tab = T::Node("btn_SlideToAlbum", parent, {0, 0.5f}, {0, 0.5f}, {0, 0}, {kAlbumTabWidth, kAlbumTabHeight});
    ShapeButton(tab, static_cast<int>(kAlbumTabHeight / 2));
    engine::ui::Text* name = T::Label(tab, "text_AlbumName", "", theme.bodySize, theme.text, TextAnchor::MiddleCenter, 16);
    // The name is content filled in later and not a fixed caption, so automatic translation is
    // switched off; the featured strip's title is treated the same way.
    name->gameObject().AddComponentWith<TranslatableText>([](TranslatableText& t) { t.isAutoTranslate = false; });
    GameObject* mark = T::Node("node_newIcon", tab, {1, 1}, {1, 1}, {-4, -4}, {24, 24});
    T::Disc(mark, theme.danger);
    // Hidden until there is something new to mark.
    mark->SetActive(false);
    return tab;
}

GameObject* SelectionPanelTemplate::BuildFeaturedAlbum(GameObject* parent) {
    const HueGardenTheme& theme = HueGardenTheme::Get();
    GameObject* section = engine::ui::CreateUiObject("item_FeaturedAlbum", parent);
    // The title area of 96 plus the strip gives 96 + 520 = 616.
    T::Place(section, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {kScreenWidth, 96 + kFeaturedStripHeight});
    // Here the title itself is called "description", unlike in Section, where that name belongs to
    // the date line. It ends at 40 + 700 = 740, clear of "See all".
    engine::ui::Text* title = T::Label(section, "description", "", theme.titleSize, theme.text, TextAnchor::MiddleLeft);
    T::Place(&title->gameObject(), {0, 1}, {0, 1}, {0, 1}, {40, 0}, {700, 88});
    title->gameObject().AddComponentWith<TranslatableText>([](TranslatableText& t) { t.isAutoTranslate = false; });
    ViewAll(section);
    Strip("scroll_Featured", section, 96, kFeaturedStripHeight);
    return section;
}

}  // namespace huegarden
