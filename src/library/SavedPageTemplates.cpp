/*
 * Builds the object trees of the two saved pages in code, from tile to row to page. BuildTile
 * makes the parts both tile kinds share, the two preview builders add their own marks and
 * component, and BuildRow sets two such tiles side by side. The page builders make only the list
 * frame and hand the page component a pointer to the matching row builder, so rows come into being
 * later, once the page knows its width. Components get their references through the setter given
 * to AddComponentWith, and tiles, rows and pages are left hidden for their owners to show.
 */
#include "src/library/SavedPageTemplates.h"

#include <string>
#include <string_view>

#include "engine/render/Resources.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "src/library/GroupOfMyPhotos.h"
#include "src/library/GroupOfMyWorks.h"
#include "src/library/MyPhotosWindow.h"
#include "src/library/MyWorkPreview.h"
#include "src/library/NewMyWorksWindow.h"
#include "src/library/PhotoPreview.h"
#include "src/library/RowPass.h"
#include "src/library/WindowParts.h"
#include "src/ui/UiTemplates.h"
#include "src/ui/UiTheme.h"

namespace tesselka::library_templates {
namespace {

using engine::GameObject;
using engine::ui::RectTransform;

using window_parts::CornerMark;
using window_parts::Filled;
using window_parts::Place;

// The parts every tile has: the card and its button, the picture and the
// filter over it, and the waiting dot.
struct TileParts {
    GameObject* tile = nullptr;
    engine::ui::Button* button = nullptr;
    engine::ui::RawImage* picture = nullptr;
    engine::ui::RawImage* filter = nullptr;
    GameObject* waiter = nullptr;
};

// Children are made from back to front: picture, filter over it, then the waiting dot. Marks that
// a caller adds afterwards lie over all three.
TileParts BuildTile(const std::string& name, GameObject* parent) {
    const UiTheme& theme = UiTheme::Current();
    TileParts parts;
    parts.tile = engine::ui::CreateUiObject(name, parent);
    // This place and size are provisional: BuildRow replaces the anchors and offsets, so in a row
    // the tile's size follows from the row's.
    Place(parts.tile, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {300.0f, 300.0f});
    auto* card = parts.tile->AddComponent<engine::ui::Image>();
    card->SetColor(theme.surface);
    parts.button = parts.tile->AddComponent<engine::ui::Button>();
    parts.button->SetTargetGraphic(card);
    const float inset = theme.spacing * 2.0f;
    parts.picture = Filled("picture", parts.tile, inset)->AddComponent<engine::ui::RawImage>();
    // The card is the button's target graphic. The picture, filter and dot give up raycasts so
    // that a tap on them still reaches the button.
    parts.picture->SetRaycastTarget(false);
    // Picture and filter start disabled, so an unfilled tile shows just its card instead of an
    // untextured rectangle.
    parts.picture->SetEnabled(false);
    parts.filter = Filled("filter", parts.tile, inset)->AddComponent<engine::ui::RawImage>();
    parts.filter->SetRaycastTarget(false);
    parts.filter->SetEnabled(false);
    parts.waiter = engine::ui::CreateUiObject("image_waiter", parts.tile, false);
    Place(parts.waiter, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {theme.spacing * 3.0f, theme.spacing * 3.0f});
    auto* dot = parts.waiter->AddComponent<engine::ui::Image>();
    dot->SetColor(theme.textSecondary);
    dot->SetRaycastTarget(false);
    return parts;
}

// Two tiles side by side with the list's gap between them.
template <class Row, class Tile>
Row* BuildRow(GameObject* parent, const std::string& name, Tile* (*buildTile)(GameObject*)) {
    GameObject* rowObject = engine::ui::CreateUiObject(name, parent);
    // Anchor and pivot are both at the top centre, so the negative y that SavedListPage::PlaceRow
    // sets is the distance from the content's top to the row's top. The 300 by 300 size gives way
    // to the real one in SetUpRow.
    Place(rowObject, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {300.0f, 300.0f});
    auto* row = rowObject->template AddComponent<Row>();
    const float half = rows::kSavedDelta / 2.0f;
    for (int i = 0; i < 2; ++i) {
        Tile* tile = buildTile(rowObject);
        RectTransform* rect = RectTransform::Of(tile->gameObject());
        rect->SetAnchors({i * 0.5f, 0.0f}, {i * 0.5f + 0.5f, 1.0f});
        // Each tile takes half the row and gives up half the gap on its inner side. In a row 1040
        // wide the first spans 0 to 510 and the second 530 to 1040, which matches the 510 that
        // rows::PreviewSize gives for a page 1080 wide.
        rect->SetOffsetMin({i == 0 ? 0.0f : half, 0.0f});
        rect->SetOffsetMax({i == 0 ? -half : 0.0f, 0.0f});
        tile->gameObject().SetActive(false);
        // The order matters: m_previews[0] is the left tile and m_previews[1] the right one.
        row->m_previews.emplace_back(tile);
    }
    rowObject->SetActive(false);
    return row;
}

// The page's background and its vertical list over the whole page.
struct ListParts {
    GameObject* page = nullptr;
    engine::ui::ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

ListParts BuildList(const std::string& name, GameObject* parent) {
    const UiTheme& theme = UiTheme::Current();
    ListParts parts;
    parts.page = Filled(name, parent, 0.0f);
    parts.page->AddComponent<engine::ui::Image>()->SetColor(theme.background);
    GameObject* scrollObject = Filled("scroll", parts.page, 0.0f);
    scrollObject->AddComponent<engine::ui::Image>()->SetColor(theme.background);
    // The row pass keeps rows bound before and after the visible ones; the mask cuts off what lies
    // outside the list's view.
    scrollObject->AddComponent<engine::ui::RectMask>();
    parts.scroll = scrollObject->AddComponent<engine::ui::ScrollRect>();
    parts.scroll->SetHorizontal(false);
    parts.scroll->SetVertical(true);
    GameObject* contentObject = engine::ui::CreateUiObject("content", scrollObject);
    // The content hangs from the top centre with no size yet; SavedListPage::Layout sets its width
    // and length from the item count.
    parts.content = Place(contentObject, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f});
    parts.scroll->SetContent(parts.content);
    return parts;
}

}  // namespace

MyWorkPreview* BuildMyWorkPreview(GameObject* parent) {
    const UiTheme& theme = UiTheme::Current();
    TileParts parts = BuildTile("my_work_preview", parent);
    // The two marks sit in different corners, so one tile can carry both.
    GameObject* completed =
        CornerMark("completed_tick", parts.tile, {1.0f, 0.0f}, theme.spacing * 6.0f, theme.success, "library/mark_completed");
    GameObject* voxel = CornerMark("3d_mark", parts.tile, {0.0f, 0.0f}, theme.spacing * 6.0f, theme.text, "library/mark_voxel");
    auto* preview = parts.tile->AddComponentWith<MyWorkPreview>([&](MyWorkPreview& p) {
        p.m_image = parts.picture;
        p.m_filterImage = parts.filter;
        p.m_imageWaiter = parts.waiter;
        p.m_completedTick = completed;
        p.m_3dMark = voxel;
    });
    // Wired last because the listener needs the finished component. It holds a Ref and tests it,
    // so a click after the preview is gone is ignored.
    parts.button->OnClick().AddListener([ref = engine::Ref<MyWorkPreview>(preview)] {
        if (ref) ref->Click();
    });
    return preview;
}

PhotoPreview* BuildPhotoPreview(GameObject* parent) {
    const UiTheme& theme = UiTheme::Current();
    TileParts parts = BuildTile("photo_preview", parent);
    GameObject* completed =
        CornerMark("completed_mark", parts.tile, {1.0f, 0.0f}, theme.spacing * 6.0f, theme.success, "library/mark_completed");
    // The new-photo mark: a plus in the primary colour in the middle of the card.
    GameObject* plus = Filled("new_photo", parts.tile, 0.0f, false);
    GameObject* plusIcon = engine::ui::CreateUiObject("plus", plus);
    Place(plusIcon, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {theme.spacing * 16.0f, theme.spacing * 16.0f});
    auto* plusImage = plusIcon->AddComponent<engine::ui::Image>();
    // The sprite is loaded once and used twice: on the plus image and in m_enabledPlusSprite,
    // which gives the component the sprite the plus starts with.
    const auto plusSprite = engine::Resources::LoadSprite("library/mark_plus");
    plusImage->SetSprite(plusSprite);
    plusImage->SetColor(theme.primary);
    plusImage->SetRaycastTarget(false);
    auto* preview = parts.tile->AddComponentWith<PhotoPreview>([&](PhotoPreview& p) {
        p.m_image = parts.picture;
        p.m_filterImage = parts.filter;
        p.m_imageWaiter = parts.waiter;
        p.m_completedMark = completed;
        p.m_plus = plus;
        p.m_enabledPlusSprite = plusSprite;
    });
    parts.button->OnClick().AddListener([ref = engine::Ref<PhotoPreview>(preview)] {
        if (ref) ref->Click();
    });
    return preview;
}

// Its signature has to stay the one m_rowTemplate stores, as BuildMyWorksPage hands this function
// to the page by address.
GroupOfMyWorks* BuildMyWorksRow(GameObject* parent) {
    return BuildRow<GroupOfMyWorks, MyWorkPreview>(parent, "group_of_my_works", &BuildMyWorkPreview);
}

GroupOfMyPhotos* BuildPhotosRow(GameObject* parent) {
    return BuildRow<GroupOfMyPhotos, PhotoPreview>(parent, "group_of_my_photos", &BuildPhotoPreview);
}

NewMyWorksWindow* BuildMyWorksPage(GameObject* parent) {
    const UiTheme& theme = UiTheme::Current();
    ListParts list = BuildList("mainMenu_worksTab", parent);
    GameObject* notice = Filled("no_works", list.page, theme.spacing * 8.0f, false);
    window_parts::FilledLabel("title", notice, theme.titleSize, theme.text, engine::ui::TextAnchor::MiddleCenter,
                              "No works yet");
    engine::ui::Text* hint = window_parts::FilledLabel("hint", notice, theme.captionSize, theme.textSecondary,
                                                       engine::ui::TextAnchor::MiddleCenter,
                                                       "Pictures you colour are kept here");
    // Title and hint both fill the notice and are centred in it, so without this shift down they
    // would be drawn on top of each other.
    RectTransform::Of(hint->gameObject())->SetAnchoredPosition({0.0f, -theme.spacing * 10.0f});
    // Clear: it only keeps a fling's touches off the tiles.
    GameObject* plane = Filled("block_plane", list.page, 0.0f, false);
    // The plane's raycasts stay on, unlike those of the tile overlays, since catching touches is
    // its whole use. It is made after the scroll object and so lies over the list.
    plane->AddComponent<engine::ui::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    NewMyWorksWindow* page = list.page->AddComponentWith<NewMyWorksWindow>([&](NewMyWorksWindow& w) {
        w.m_openStyle = WindowOpenStyle::FromRight;
        // SavedListPage::Awake subscribes to this scroll rect and skips the subscription when the
        // field is empty, so it has to be set before Awake runs.
        w.m_scrollRect = list.scroll;
        w.m_groupOfPreviewsParent = list.content;
        w.m_rowTemplate = &BuildMyWorksRow;
        w.m_noWorksBlock = notice;
        w.m_blockPlane = plane;
    });
    list.page->SetActive(false);
    return page;
}

// Has the same list frame as the works page but no notice and no block plane; just the row builder
// differs otherwise.
MyPhotosWindow* BuildPhotosPage(GameObject* parent) {
    ListParts list = BuildList("mainMenu_createTab", parent);
    MyPhotosWindow* page = list.page->AddComponentWith<MyPhotosWindow>([&](MyPhotosWindow& w) {
        w.m_openStyle = WindowOpenStyle::FromRight;
        w.m_scrollRect = list.scroll;
        w.m_groupOfPreviewsParent = list.content;
        w.m_rowTemplate = &BuildPhotosRow;
    });
    list.page->SetActive(false);
    return page;
}

}  // namespace tesselka::library_templates
