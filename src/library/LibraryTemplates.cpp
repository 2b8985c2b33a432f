/*
 * Builds the library's screens in code, from the single picture tile up to the whole main menu.
 * The larger builders call the smaller ones, and hand some of them to the pages as template
 * callbacks, which run later to add rows, strips, category buttons and lists as content arrives.
 * Those callbacks outlive the build, so they hold checked references and copied numbers, and they
 * work out each new item's place from the number of children its parent has. The menu is put
 * together in a fixed order: pages, bars, enlarged preview, touch blocker and, last, the menu
 * component that ties them together. Button listeners are attached before that component exists,
 * so they look the menu up only when clicked.
 */
#include "src/library/LibraryTemplates.h"

#include "engine/render/Resources.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "src/library/AllCatWindow.h"
#include "src/library/BigPreview.h"
#include "src/library/CatImages.h"
#include "src/library/GroupOfPreviews.h"
#include "src/library/ImagePreview.h"
#include "src/library/LibraryTabButton.h"
#include "src/library/MainMenu.h"
#include "src/library/MyPhotosWindow.h"
#include "src/library/NewLibraryWindow.h"
#include "src/library/NewMyWorksWindow.h"
#include "src/library/PreviewDrawing.h"
#include "src/library/RowPass.h"
#include "src/library/SavedPageTemplates.h"
#include "src/library/SettingsTemplates.h"
#include "src/library/SettingsWindow.h"
#include "src/library/SubScroll_Vert.h"
#include "src/library/WindowParts.h"
#include "src/ui/SubScroll.h"
#include "src/ui/UIShaker.h"
#include "src/ui/WindowManager.h"
#include "src/ui/UiTemplates.h"
#include "src/ui/UiTheme.h"

namespace tesselka::library_templates {
namespace {

using engine::GameObject;
using engine::ui::RectTransform;

using window_parts::CornerMark;
using window_parts::Filled;
using window_parts::LabelButton;
using window_parts::Place;

}  // namespace

// The tile is hung from its parent's top left corner at 300 by 300, which is just a starting size:
// BuildPreviewRow gives it half a row and BuildMainMenu stretches it over the daily holder. The
// card carries the button, and whatever lies on the card must let touches through to it.
ImagePreview* BuildImagePreview(GameObject* parent) {
    const UiTheme& theme = UiTheme::Current();
    GameObject* tile = engine::ui::CreateUiObject("image_preview", parent);
    Place(tile, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {300.0f, 300.0f});
    auto* card = tile->AddComponent<engine::ui::Image>();
    card->SetColor(theme.surface);
    auto* button = tile->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(card);

    // The inset leaves the card showing as a frame round the picture. The filter takes the same
    // inset, so it covers the picture exactly, and it is created second so that it lies above it.
    const float inset = theme.spacing * 2.0f;
    auto* picture = Filled("picture", tile, inset)->AddComponent<engine::ui::RawImage>();
    picture->SetRaycastTarget(false);
    // There is no texture yet, so the picture stays off until one is set; the filter below starts
    // off for the same reason.
    picture->SetEnabled(false);
    auto* filter = Filled("filter", tile, inset)->AddComponent<engine::ui::RawImage>();
    filter->SetRaycastTarget(false);
    filter->SetEnabled(false);

    // The waiting dot is made inactive and sits in the middle of the tile. It too ignores touches,
    // so a tile that is still loading can be clicked.
    GameObject* waiter = engine::ui::CreateUiObject("image_waiter", tile, false);
    Place(waiter, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {theme.spacing * 3.0f, theme.spacing * 3.0f});
    auto* dot = waiter->AddComponent<engine::ui::Image>();
    dot->SetColor(theme.textSecondary);
    dot->SetRaycastTarget(false);

    // The two marks take opposite lower corners, completed on the right and voxel on the left, so
    // a picture that has both shows them without overlap.
    GameObject* completed =
        CornerMark("completed_mark", tile, {1.0f, 0.0f}, theme.spacing * 6.0f, theme.success, "library/mark_completed");
    GameObject* voxel = CornerMark("3d_mark", tile, {0.0f, 0.0f}, theme.spacing * 6.0f, theme.text, "library/mark_voxel");

    auto* preview = tile->AddComponentWith<ImagePreview>([&](ImagePreview& p) {
        p.m_image = picture;
        p.m_filterImage = filter;
        p.m_imageWaiter = waiter;
        p.m_completedMark = completed;
        p.m_3dMark = voxel;
    });
    // The listener keeps a checked reference instead of the bare pointer, so a click that comes
    // after the preview is gone does nothing.
    engine::Ref<ImagePreview> ref(preview);
    button->OnClick().AddListener([ref] {
        if (ref) ref->Click();
    });
    return preview;
}

// The flag names the direction in which the list scrolls, not the way the tiles lie. In a vertical
// list the two tiles stand side by side; in a horizontal strip they stand one above the other.
// Either way the first tile in m_previews is the left or upper one, which is the reading order.
GroupOfPreviews* BuildPreviewRow(GameObject* parent, bool vertical) {
    GameObject* row = engine::ui::CreateUiObject("group_of_previews", parent);
    // Library rows go left to right from the content's left edge; category
    // rows top to bottom from its top edge.
    if (vertical) {
        Place(row, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {300.0f, 300.0f});
    } else {
        Place(row, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {300.0f, 300.0f});
    }
    auto* group = row->AddComponent<GroupOfPreviews>();
    for (int i = 0; i < 2; ++i) {
        ImagePreview* tile = BuildImagePreview(row);
        // Each tile takes half the row less half the gap between them.
        const float half = rows::kCatalogDelta / 2.0f;
        RectTransform* rect = RectTransform::Of(tile->gameObject());
        if (vertical) {
            // With a gap of 20, half is 10. In a row 300 wide the first tile is anchored from 0 to
            // 0.5 and its right edge pulled in, so it covers 0 to 140; the second is anchored from
            // 0.5 to 1 and its left edge pushed in, so it covers 160 to 300.
            rect->SetAnchors({i * 0.5f, 0.0f}, {i * 0.5f + 0.5f, 1.0f});
            rect->SetOffsetMin({i == 0 ? 0.0f : half, 0.0f});
            rect->SetOffsetMax({i == 0 ? -half : 0.0f, 0.0f});
        } else {
            // Heights count upward, so the first tile must take the upper half, anchors 0.5 to 1,
            // and raise its lower edge by half the gap. The second takes 0 to 0.5 and lowers its
            // upper edge by the same amount.
            rect->SetAnchors({0.0f, 0.5f - i * 0.5f}, {1.0f, 1.0f - i * 0.5f});
            rect->SetOffsetMin({0.0f, i == 0 ? half : 0.0f});
            rect->SetOffsetMax({0.0f, i == 0 ? 0.0f : -half});
        }
        // Tiles and row are switched off separately, so showing the row alone shows nothing: each
        // tile that gets a picture has to be activated too. This also lets a row appear with just
        // one of its tiles.
        tile->gameObject().SetActive(false);
        group->m_previews.emplace_back(tile);
    }
    row->SetActive(false);
    return group;
}

// One category's strip: a header with icon, title and button over a horizontal scroller. The strip
// stretches to its parent's width and has a fixed height; its vertical place is left to the
// caller, and BuildLibraryPage sets it.
CatImages* BuildCatImages(GameObject* parent) {
    const UiTheme& theme = UiTheme::Current();
    // Hidden until a category with pictures fills it.
    GameObject* strip = engine::ui::CreateUiObject("cat_images", parent, false);
    Place(strip, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, kStripHeader + kStripHeight});

    GameObject* iconObject = engine::ui::CreateUiObject("icon", strip);
    Place(iconObject, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {72.0f, 72.0f}, {theme.spacing * 5.0f, -theme.spacing * 2.0f});
    auto* icon = iconObject->AddComponent<engine::ui::Image>();
    icon->SetColor(theme.primary);
    icon->SetRaycastTarget(false);
    // The title is a child of the icon, fixed to the icon's right edge and as tall as the icon.
    // Moving or resizing the icon therefore carries the title along, and hiding the icon hides the
    // title as well.
    GameObject* titleObject = engine::ui::CreateUiObject("title", iconObject);
    Place(titleObject, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.5f}, {600.0f, 0.0f}, {theme.spacing * 3.0f, 0.0f});
    auto* title = titleObject->AddComponent<engine::ui::Text>();
    title->SetFontByName(UiTemplates::kLabelFont);
    title->SetFontSize(theme.titleSize);
    title->SetColor(theme.text);
    title->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
    title->SetRaycastTarget(false);

    GameObject* buttonObject = engine::ui::CreateUiObject("cat_button", strip);
    // Anchored to the right edge, so the offset is negative where the icon's is positive; both
    // keep the same margin from their side of the strip.
    Place(buttonObject, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {200.0f, 72.0f},
          {-theme.spacing * 5.0f, -theme.spacing * 2.0f});
    auto* buttonCard = buttonObject->AddComponent<engine::ui::Image>();
    buttonCard->SetColor(theme.secondary);
    auto* button = buttonObject->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(buttonCard);
    GameObject* more = Filled("label", buttonObject, 0.0f);
    auto* moreText = more->AddComponent<engine::ui::Text>();
    moreText->SetFontByName(UiTemplates::kLabelFont);
    moreText->SetFontSize(theme.captionSize);
    moreText->SetColor(theme.text);
    moreText->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    moreText->SetText("All");
    moreText->SetRaycastTarget(false);

    GameObject* scrollObject = engine::ui::CreateUiObject("scroll", strip);
    // The scroller takes the lower kStripHeight of the strip, which leaves exactly kStripHeader
    // free above it for the icon, title and button.
    Place(scrollObject, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, kStripHeight});
    scrollObject->AddComponent<engine::ui::Image>()->SetColor(theme.background);
    // Clips the rows that have been scrolled past the edges of the strip.
    scrollObject->AddComponent<engine::ui::RectMask>();
    auto* scroll = scrollObject->AddComponent<SubScroll>();
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    GameObject* contentObject = engine::ui::CreateUiObject("content", scrollObject);
    // Anchor and pivot are both at the left middle, so when the content is widened it grows to the
    // right and the first row stays where it is.
    RectTransform* content = Place(contentObject, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f});
    scroll->SetContent(content);

    return strip->AddComponentWith<CatImages>([&](CatImages& c) {
        c.icon = icon;
        c.title = title;
        c.parent_GroupPreview = content;
        c.scrollRect = scroll;
        // The strip scrolls sideways, so it asks for rows with the flag off: the two tiles of each
        // row stacked, and the rows following one another to the right.
        c.rowTemplate = [](GameObject* rowParent) { return BuildPreviewRow(rowParent, false); };
        c.catButton = button;
    });
}

// The first page of the menu, a vertical scroll view over the category strips. No strip is made
// here; the page calls m_stripTemplate for each one, and that call also places the strip and sizes
// the content.
NewLibraryWindow* BuildLibraryPage(GameObject* parent) {
    const UiTheme& theme = UiTheme::Current();
    // The strips hand their vertical drags to the page's scroll view,
    // which they find by this name.
    GameObject* page = Filled(SubScroll::kParentName, parent, 0.0f);
    page->AddComponent<engine::ui::Image>()->SetColor(theme.background);
    page->AddComponent<engine::ui::RectMask>();
    auto* scroll = page->AddComponent<engine::ui::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    GameObject* contentObject = engine::ui::CreateUiObject("content", page);
    // Pinned to the top with no height of its own. The pivot is at the top too, so the height
    // added with each strip extends the content downward and leaves the strips already placed
    // where they are.
    RectTransform* content = Place(contentObject, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f});
    scroll->SetContent(content);

    return page->AddComponentWith<NewLibraryWindow>([&](NewLibraryWindow& w) {
        // A default for a page used by itself; BuildMainMenu replaces it.
        w.m_openStyle = WindowOpenStyle::None;
        w.parent_CatImages = content;
        engine::Ref<RectTransform> contentRef(content);
        // Strips one below the other; the content grows with them.
        w.m_stripTemplate = [contentRef](GameObject* stripParent) -> CatImages* {
            CatImages* strip = BuildCatImages(stripParent);
            RectTransform* rect = RectTransform::Of(strip->gameObject());
            // BuildCatImages has already added the new strip to the parent, so the count includes
            // it and one is taken off. For the third strip the count is 3 and place is 2: it sits
            // two heights down and the content becomes three heights tall. This holds only while
            // the parent has no children but strips; anything else put there would leave a gap.
            const int place = static_cast<int>(stripParent->transform().Children().size()) - 1;
            const float height = kStripHeader + kStripHeight;
            rect->SetAnchoredPosition({0.0f, -height * static_cast<float>(place)});
            if (contentRef) contentRef->SetSizeDelta({0.0f, height * static_cast<float>(place + 1)});
            return strip;
        };
    });
}

// Two scrollers share the page: the category buttons along the top and the pager with one list for
// each category below. Both start empty. The window fills them through the templates set at the
// end, each of which widens its scroller's content as it adds an item.
AllCatWindow* BuildAllCatPage(GameObject* parent) {
    const UiTheme& theme = UiTheme::Current();
    GameObject* page = Filled("all_categories_page", parent, 0.0f);
    page->AddComponent<engine::ui::Image>()->SetColor(theme.background);

    // The category buttons, side by side in a horizontal strip.
    GameObject* stripObject = engine::ui::CreateUiObject("category_buttons", page);
    Place(stripObject, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, AllCatWindow::kButtonStrip});
    stripObject->AddComponent<engine::ui::Image>()->SetColor(theme.surface);
    stripObject->AddComponent<engine::ui::RectMask>();
    auto* strip = stripObject->AddComponent<engine::ui::ScrollRect>();
    strip->SetHorizontal(true);
    strip->SetVertical(false);
    GameObject* stripContentObject = engine::ui::CreateUiObject("content", stripObject);
    RectTransform* stripContent =
        Place(stripContentObject, {0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {0.0f, 0.0f});
    strip->SetContent(stripContent);

    // The pager: one category list a page. Its lists find it by name.
    GameObject* pagerObject = engine::ui::CreateUiObject(SubScroll::kParentName, page);
    RectTransform* pagerRect = Place(pagerObject, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f});
    // The pager is stretched over the whole page and then its top edge is lowered by the height of
    // the button strip, so the two meet without overlapping.
    pagerRect->SetOffsetMin({0.0f, 0.0f});
    pagerRect->SetOffsetMax({0.0f, -AllCatWindow::kButtonStrip});
    pagerObject->AddComponent<engine::ui::Image>()->SetColor(theme.background);
    pagerObject->AddComponent<engine::ui::RectMask>();
    auto* pager = pagerObject->AddComponent<engine::ui::ScrollRect>();
    pager->SetHorizontal(true);
    pager->SetVertical(false);
    // Without inertia the pager does not glide on by itself after the finger lets go, which would
    // carry it past pages.
    pager->SetInertia(false);
    GameObject* pagerContentObject = engine::ui::CreateUiObject("content", pagerObject);
    RectTransform* pagerContent =
        Place(pagerContentObject, {0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {0.0f, 0.0f});
    pager->SetContent(pagerContent);

    return page->AddComponentWith<AllCatWindow>([&](AllCatWindow& w) {
        w.m_openStyle = WindowOpenStyle::FromRight;
        w.btnScroll = strip;
        w.scrollRect = pager;
        // The lists here scroll vertically, so their rows hold the two tiles side by side.
        w.m_rowTemplate = [](GameObject* rowParent) { return BuildPreviewRow(rowParent, true); };
        engine::Ref<RectTransform> stripRef(stripContent), pagerRef(pagerContent);
        // These locals are gone by the time the templates run, so the button template copies them.
        // The gap thus stays as it was when the page was built, while the template reads the theme
        // anew for its colours and its icon and label sizes.
        const float buttonWidth = 240.0f, gap = theme.spacing * 2.0f;
        // A category button: the category's icon over its title. The page
        // gives the icon its on and off looks; a clear card around them
        // takes the touches.
        w.m_buttonTemplate = [stripRef, buttonWidth, gap](GameObject* buttonParent) -> engine::ui::Button* {
            const UiTheme& t = UiTheme::Current();
            // Counted before the slot is created, so the number is already the new button's index
            // and nothing is taken off, unlike in the library's strip template. With a gap of 16,
            // the third button has place 2 and starts at 16 + 256 * 2 = 528.
            const int place = static_cast<int>(buttonParent->transform().Children().size());
            GameObject* slot = engine::ui::CreateUiObject("category_button", buttonParent);
            Place(slot, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {buttonWidth, AllCatWindow::kButtonStrip - 2.0f * gap},
                  {gap + (buttonWidth + gap) * static_cast<float>(place), 0.0f});
            slot->AddComponent<engine::ui::Image>()->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
            GameObject* iconObject = engine::ui::CreateUiObject("icon", slot);
            Place(iconObject, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {t.spacing * 8.0f, t.spacing * 8.0f});
            auto* icon = iconObject->AddComponent<engine::ui::Image>();
            icon->SetColor(t.primary);
            // There are two buttons. The one returned sits on the icon, and the caller attaches
            // its action there; the slot's own button, on the clear card, just forwards its click
            // to it. Listeners belong on the returned button, since one added to the slot would
            // miss direct clicks on the icon.
            auto* button = iconObject->AddComponent<engine::ui::Button>();
            button->SetTargetGraphic(icon);
            slot->AddComponent<engine::ui::Button>()->OnClick().AddListener([ref = engine::Ref<engine::ui::Button>(button)] {
                if (ref) ref->OnClick().Invoke();
            });
            GameObject* labelObject = engine::ui::CreateUiObject("label", iconObject);
            // The label hangs from the icon's lower edge and is as wide as the slot, not the icon.
            // It ignores touches, so a tap on the text falls through to the slot's card and is
            // forwarded from there.
            Place(labelObject, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}, {buttonWidth, t.spacing * 5.0f});
            auto* label = labelObject->AddComponent<engine::ui::Text>();
            label->SetFontByName(UiTemplates::kLabelFont);
            label->SetFontSize(t.captionSize);
            label->SetColor(t.text);
            label->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
            label->SetRaycastTarget(false);
            // The content ends one gap after the last button. With a gap of 16, three buttons need
            // 16 + 256 * 3 = 784, and the third one's right edge is at 528 + 240 = 768.
            if (stripRef) stripRef->SetSizeDelta({gap + (buttonWidth + gap) * static_cast<float>(place + 1), 0.0f});
            return button;
        };
        w.m_pageTemplate = [pagerRef](GameObject* pageParent) -> SubScroll_Vert* {
            const UiTheme& t = UiTheme::Current();
            // Taken before the list is added, so the first page gets place 0.
            const int place = static_cast<int>(pageParent->transform().Children().size());
            GameObject* listObject = engine::ui::CreateUiObject("category_page", pageParent);
            RectTransform* rect = Place(listObject, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f});
            listObject->AddComponent<engine::ui::Image>()->SetColor(t.background);
            listObject->AddComponent<engine::ui::RectMask>();
            auto* list = listObject->AddComponentWith<SubScroll_Vert>([](SubScroll_Vert& l) {
                l.SetHorizontal(false);
                l.SetVertical(true);
            });
            GameObject* contentObject = engine::ui::CreateUiObject("content", listObject);
            list->SetContent(Place(contentObject, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}));
            // Pages side by side, each the width of the canvas.
            if (pagerRef) {
                const float width = UiTemplates::kReferenceWidth;
                // The third page, place 2, starts two widths from the left, and the content
                // becomes three widths. Pages get their order from the order of the calls, so they
                // should be made in the same order as the category buttons.
                rect->SetAnchoredPosition({width * static_cast<float>(place), 0.0f});
                pagerRef->SetSizeDelta({width * static_cast<float>(place + 1), 0.0f});
            }
            return list;
        };
    });
}

// The enlarged copy of a tile. BuildMainMenu makes a single one and shares it among the pages that
// show pictures. Unlike in the tile, the picture is enabled from the start and only the filter
// begins switched off.
BigPreview* BuildBigPreview(GameObject* parent) {
    const UiTheme& theme = UiTheme::Current();
    // The sheet that comes with it shades the screen; the holder only
    // keeps touches off the page.
    GameObject* holder = Filled("big_preview", parent, 0.0f);
    holder->AddComponent<engine::ui::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    GameObject* contentObject = engine::ui::CreateUiObject("content", holder);
    // Starts at a tile's 300 by 300, hung from the middle of the screen's top edge, so positions
    // given to it are measured from that point.
    RectTransform* content = Place(contentObject, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {300.0f, 300.0f});
    contentObject->AddComponent<engine::ui::Image>()->SetColor(theme.surface);
    const float inset = theme.spacing * 2.0f;
    auto* image = Filled("picture", contentObject, inset)->AddComponent<engine::ui::RawImage>();
    image->SetRaycastTarget(false);
    auto* filter = Filled("filter", contentObject, inset)->AddComponent<engine::ui::RawImage>();
    filter->SetRaycastTarget(false);
    filter->SetEnabled(false);
    auto* preview = holder->AddComponentWith<BigPreview>([&](BigPreview& p) {
        p.m_content = content;
        p.m_image = image;
        p.m_filterImage = filter;
    });
    // The holder covers its whole parent and, though clear, catches touches, so left active it
    // would block the menu beneath it.
    holder->SetActive(false);
    return preview;
}

namespace {

// The tab's icons are "library/tab_<art>_on" and "_off".
LibraryTabButton* BuildTab(GameObject* bar, int place, int count, const std::string& title, const std::string& art,
                           std::function<void()> click) {
    const UiTheme& theme = UiTheme::Current();
    // Each tab takes an equal share of the bar through its anchors, with no extra size, so the
    // tabs fit a bar of whatever width. With five tabs, place 2 spans 0.4 to 0.6.
    const float width = 1.0f / static_cast<float>(count);
    GameObject* tabObject = engine::ui::CreateUiObject("tab_" + title, bar);
    Place(tabObject, {width * static_cast<float>(place), 0.0f}, {width * static_cast<float>(place + 1), 1.0f},
          {0.5f, 0.5f}, {0.0f, 0.0f});
    auto* card = tabObject->AddComponent<engine::ui::Image>();
    card->SetColor(theme.surface);
    auto* button = tabObject->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(card);
    button->OnClick().AddListener(std::move(click));
    GameObject* iconObject = engine::ui::CreateUiObject("icon", tabObject);
    Place(iconObject, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {theme.spacing * 7.0f, theme.spacing * 7.0f},
          {0.0f, -theme.spacing * 2.0f});
    auto* icon = iconObject->AddComponent<engine::ui::Image>();
    // Icon and label let touches through, so the whole card works as the button.
    icon->SetRaycastTarget(false);
    GameObject* labelObject = engine::ui::CreateUiObject("label", tabObject);
    Place(labelObject, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, theme.spacing * 6.0f},
          {0.0f, theme.spacing * 1.0f});
    auto* label = labelObject->AddComponent<engine::ui::Text>();
    label->SetFontByName(UiTemplates::kLabelFont);
    label->SetFontSize(theme.captionSize);
    label->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    label->SetText(title);
    label->SetRaycastTarget(false);
    auto* tab = tabObject->AddComponentWith<LibraryTabButton>([&](LibraryTabButton& t) {
        t.m_image = icon;
        t.m_text = label;
        // Both looks are loaded here, so changing tabs later only swaps sprites that are already
        // at hand.
        t.m_activeSprite = engine::Resources::LoadSprite("library/tab_" + art + "_on");
        t.m_nonactiveSprite = engine::Resources::LoadSprite("library/tab_" + art + "_off");
        t.m_activeColor = theme.primary;
        t.m_nonactiveColor = theme.textSecondary;
    });
    // Neither the icon's sprite nor the colours of icon and label are set above; this call applies
    // them. It has to follow the assignments, which supply the parts and looks it uses.
    tab->SetHighlighted(false);
    return tab;
}

}  // namespace

// Builds the complete menu under the parent and returns it still hidden. Children are added from
// back to front, so a part that must cover others has to be created after them.
MainMenu* BuildMainMenu(GameObject* parent) {
    const UiTheme& theme = UiTheme::Current();
    GameObject* menuObject = Filled(WindowManager::kMainMenuChild, parent, 0.0f);
    // Switched off before anything is added, so the menu is not shown half built; whoever opens it
    // has to activate it.
    menuObject->SetActive(false);
    menuObject->AddComponent<engine::ui::Image>()->SetColor(theme.background);

    // The pages between the bars.
    GameObject* pages = engine::ui::CreateUiObject("pages", menuObject);
    RectTransform* pagesRect = Place(pages, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f});
    // The pages stretch with the menu, less the height of the bar at each end, so no page reaches
    // beneath a bar.
    pagesRect->SetOffsetMin({0.0f, kBottomBar});
    pagesRect->SetOffsetMax({0.0f, -kTopBar});
    NewLibraryWindow* library = BuildLibraryPage(pages);
    // The library is the leftmost page: it comes back from the left.
    library->m_openStyle = WindowOpenStyle::FromLeft;
    AllCatWindow* allCategories = BuildAllCatPage(pages);
    NewMyWorksWindow* works = BuildMyWorksPage(pages);
    MyPhotosWindow* photos = BuildPhotosPage(pages);
    SettingsWindow* settings = BuildSettingsPage(pages);
    // The library is left out on purpose: it is the one page that stays active, and so the one
    // seen when the menu first appears.
    for (BaseWindow* page : std::initializer_list<BaseWindow*>{allCategories, works, photos, settings}) {
        page->gameObject().SetActive(false);
    }

    // The top bar: the way back to the library, the daily countdown and
    // best time, the sound switch and the HueGarden game.
    GameObject* top = engine::ui::CreateUiObject("top_bar", menuObject);
    Place(top, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, kTopBar});
    top->AddComponent<engine::ui::Image>()->SetColor(theme.surface);
    // The click is left empty here and attached further down, once the helper that reaches the
    // menu exists; the HueGarden button is handled the same way.
    engine::ui::Button* back = LabelButton("library_button", top, theme.surface, theme.text, theme.titleSize, "Tesselka", {});
    Place(&back->gameObject(), {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {320.0f, kTopBar - theme.spacing * 4.0f},
          {theme.spacing * 3.0f, 0.0f});
    // The daily group: today's picture (once downloaded) beside the
    // countdown and the best time; the group opens the daily window.
    GameObject* daily = engine::ui::CreateUiObject("daily", top);
    Place(daily, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {380.0f, kTopBar - theme.spacing * 2.0f},
          {2.0f, 0.0f});
    auto* dailyCard = daily->AddComponent<engine::ui::Image>();
    dailyCard->SetColor(theme.secondary);
    auto* dailyButton = daily->AddComponent<engine::ui::Button>();
    dailyButton->SetTargetGraphic(dailyCard);
    // The group is two spacings lower than the bar and the tile four, so the tile keeps one
    // spacing above and below inside the group. With a bar of 120 and a spacing of 8, the group is
    // 104 high and the tile 88.
    const float tileSide = kTopBar - theme.spacing * 4.0f;
    GameObject* shakerObject = engine::ui::CreateUiObject("daily_tile", daily);
    Place(shakerObject, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {tileSide, tileSide}, {theme.spacing, 0.0f});
    // The shaker sits on a holder round the tile, so shaking moves the tile as a whole without
    // touching the tile's own placement. It starts disabled, so the tile rests until the shaker is
    // enabled.
    shakerObject->AddComponent<UIShaker>()->SetEnabled(false);
    ImagePreview* todayTile = BuildImagePreview(shakerObject);
    todayTile->m_isTodayArt = true;
    // Replaces the builder's fixed 300 by 300 with a stretch over the holder, so the holder alone
    // decides the size of the daily tile.
    Place(&todayTile->gameObject(), {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f});
    GameObject* dailyTexts = engine::ui::CreateUiObject("texts", daily);
    Place(dailyTexts, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f});
    // The texts begin after the margin left of the tile, the tile itself and one more spacing,
    // hence the side plus two spacings.
    RectTransform::Of(*dailyTexts)->SetOffsetMin({tileSide + theme.spacing * 2.0f, 0.0f});
    RectTransform::Of(*dailyTexts)->SetOffsetMax({-theme.spacing, 0.0f});
    GameObject* rollover = engine::ui::CreateUiObject("rollover_time", dailyTexts);
    // The countdown gets the upper 65 percent of the height and the best time the rest; the 0.35
    // in both placements must change together.
    Place(rollover, {0.0f, 0.35f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f});
    auto* rolloverText = rollover->AddComponent<engine::ui::Text>();
    rolloverText->SetFontByName(UiTemplates::kLabelFont);
    rolloverText->SetFontSize(theme.captionSize);
    rolloverText->SetColor(theme.textSecondary);
    rolloverText->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    rolloverText->SetRaycastTarget(false);
    GameObject* best = engine::ui::CreateUiObject("best_time", dailyTexts);
    Place(best, {0.0f, 0.0f}, {1.0f, 0.35f}, {0.5f, 0.5f}, {0.0f, 0.0f});
    auto* bestText = best->AddComponent<engine::ui::Text>();
    bestText->SetFontByName(UiTemplates::kLabelFont);
    bestText->SetFontSize(theme.captionSize);
    bestText->SetColor(theme.text);
    bestText->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    bestText->SetRaycastTarget(false);

    GameObject* soundObject = engine::ui::CreateUiObject("sound_button", top);
    // The offset clears the HueGarden button to the right: the same margin of three spacings, then
    // that button's width of 200 and a gap of 20. If its width changes, the 220 has to follow.
    Place(soundObject, {1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {96.0f, 96.0f}, {-(theme.spacing * 3.0f + 220.0f), 0.0f});
    auto* soundImage = soundObject->AddComponent<engine::ui::Image>();
    soundImage->SetColor(theme.primary);
    auto* sound = soundObject->AddComponent<engine::ui::Button>();
    sound->SetTargetGraphic(soundImage);
    engine::ui::Button* hueGarden =
        LabelButton("huegarden_button", top, theme.secondary, theme.text, theme.captionSize, "HueGarden", {});
    Place(&hueGarden->gameObject(), {1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {200.0f, 96.0f},
          {-theme.spacing * 3.0f, 0.0f});

    // The tab bar.
    GameObject* bar = engine::ui::CreateUiObject("tab_bar", menuObject);
    Place(bar, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, kBottomBar});
    bar->AddComponent<engine::ui::Image>()->SetColor(theme.surface);
    // The buttons reach the scene's menu, made last below.
    auto onMenu = [](void (MainMenu::*method)()) -> std::function<void()> {
        return [method] {
            if (MainMenu* m = MainMenu::Instance) (m->*method)();
        };
    };
    // The count of 5 sets each tab's width, so adding or removing a tab means changing it in every
    // call and keeping the places running from 0 without gaps.
    LibraryTabButton* libraryTab = BuildTab(bar, 0, 5, "Library", "library", onMenu(&MainMenu::LibraryButtonClick));
    LibraryTabButton* allTab = BuildTab(bar, 1, 5, "All", "allcat", onMenu(&MainMenu::AllCatButtonClick));
    LibraryTabButton* worksTab = BuildTab(bar, 2, 5, "My works", "myworks", onMenu(&MainMenu::MyWorkButtonClick));
    LibraryTabButton* photosTab = BuildTab(bar, 3, 5, "Photos", "photos", onMenu(&MainMenu::CreateButtonClick));
    LibraryTabButton* settingsTab = BuildTab(bar, 4, 5, "Settings", "settings", onMenu(&MainMenu::QuestionButtonClick));
    // The title button runs the same method as the Library tab, so the two ways back cannot drift
    // apart.
    back->OnClick().AddListener(onMenu(&MainMenu::LibraryButtonClick));
    sound->OnClick().AddListener(onMenu(&MainMenu::SoundButtonClick));
    hueGarden->OnClick().AddListener(onMenu(&MainMenu::ButtonToHueGardenGame));
    dailyButton->OnClick().AddListener(onMenu(&MainMenu::OpenDailyArt));
    // The strip buttons of the library turn to all categories first.
    library->onCatButton = [](int) {
        if (MainMenu* m = MainMenu::Instance) m->AllCatButtonClick();
    };

    // The enlarged tile flies over the bars.
    BigPreview* bigPreview = BuildBigPreview(menuObject);
    // All four picture pages use the one preview, so there is never a second enlarged tile; the
    // settings page shows no pictures and gets none.
    library->m_bigPreview = bigPreview;
    allCategories->m_bigPreview = bigPreview;
    works->m_bigPreview = bigPreview;
    photos->m_bigPreview = bigPreview;

    // Blocks touches while the first page of the process fills.
    GameObject* plane = Filled("block_plane", menuObject, 0.0f);
    plane->AddComponent<engine::ui::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.0f});

    // The component comes last because it takes pointers to nearly everything built above.
    return menuObject->AddComponentWith<MainMenu>([&](MainMenu& m) {
        m.m_openStyle = WindowOpenStyle::None;
        m.m_blockPlane = plane;
        m.m_newLibraryWindow = library;
        m.allCatWindow = allCategories;
        m.m_myWorksWindow = works;
        m.m_photosWindow = photos;
        // The works and photos pages are not initialised during the build; the menu receives their
        // Init as callbacks to run when it needs them. Each checks that its page still exists.
        m.m_myWorksInit = [ref = engine::Ref<NewMyWorksWindow>(works)] {
            if (ref) ref->Init();
        };
        m.m_photosInit = [ref = engine::Ref<MyPhotosWindow>(photos)] {
            if (ref) ref->Init();
        };
        m.m_settingsWindow = settings;
        m.m_libraryTab = libraryTab;
        m.m_allCatTab = allTab;
        m.m_myWorksTab = worksTab;
        m.m_photosTab = photosTab;
        m.m_settingsTab = settingsTab;
        m.rolloverTimeText = rolloverText;
        m.bestTimeText = bestText;
        m.todayArt = todayTile;
        m.grayMaterial = preview::NewGreyMaterial();
        m.soundImage = soundImage;
        // The sound button has been given a colour but no sprite; the menu holds both sprites and
        // the image to put them on.
        m.soundOn = engine::Resources::LoadSprite("library/sound_on");
        m.soundOff = engine::Resources::LoadSprite("library/sound_off");
        m.libraryBtn = back;
    });
}

}  // namespace tesselka::library_templates
