// The catalog's single-collection page: a theme's pictures, the puzzles,
// a featured album or the activity calendar on a vertical page of its own.
// Opening measures where every cell stands (one pooled object placed and
// given back per cell); after that only the cells the visibility pass finds
// in view exist.

#include <any>
#include <string>

#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/huegarden/catalog/CollectionPageLayout.h"
#include "src/huegarden/catalog/LoadingPanel.h"
#include "src/huegarden/catalog/OpenPicture.h"
#include "src/huegarden/catalog/PoolManager.h"
#include "src/huegarden/catalog/PuzzleItem.h"
#include "src/huegarden/catalog/SelectionPanel.h"
#include "src/huegarden/catalog/TextureItem.h"
#include "src/huegarden/catalog/ThemeItem.h"
#include "src/huegarden/data/GlobalControl.h"

namespace huegarden {
namespace {

using engine::GameObject;
using engine::ui::RectTransform;

// Opens one page at a time for a theme or an album, and shows or hides its cells as the content
// scrolls. Both ShowAlonePanel overloads activate a node, size the content, store a local position
// in each listed record and only then remember the theme or album and set isShowAlone. LateUpdate
// leads to the visibility pass, which compares those stored positions with the viewport.
// HideAlonePanel undoes the state and returns to the list the page came from, and it must run
// before another page is opened.
constexpr const char* kNodeTheme = "node_theme";
constexpr const char* kNodePuzzle = "node_puzzle";
constexpr const char* kNodeFeatured = "node_featured";
constexpr const char* kNodeActivityAlbum = "node_activityAlbum";
constexpr const char* kBuyButton = "description/btn_buy";

// Null passes through, both for the object and for a path that is not found, so calls can be
// nested and the caller tests only the final result.
GameObject* Child(GameObject* object, std::string_view path) {
    if (!object) return nullptr;
    engine::Transform* found = object->transform().Find(path);
    return found ? &found->gameObject() : nullptr;
}

// Places one pooled object of `path` at each cell's anchored position
// under the content and hands back the local position the layout gives it.
// The object is given back after every cell, so nothing stays on the page.
class Measure {
public:
    // The pools and content may be null. Both are borrowed, so a Measure should live no longer
    // than the opening that created it.
    Measure(PoolManager* pools, RectTransform* content, const char* path, glm::vec2 anchors)
        : m_pools(pools), m_content(content), m_path(path), m_anchors(anchors) {}

    // The anchored position is relative to the anchors, while the visibility pass needs a position
    // in the content's own frame, so a real cell is placed and read back. Without a pool, content
    // or spawned cell the anchored position is returned unchanged.
    glm::vec2 LocalAt(glm::vec2 anchored) {
        if (!m_pools || !m_content) return anchored;
        GameObject* cell = m_pools->Spawn(m_path, &m_content->gameObject());
        if (!cell) return anchored;
        RectTransform* rect = RectTransform::Of(*cell);
        // The anchors are set on each spawn because the same anchored position means a different
        // place under other anchors, and one template serves pages with different anchors.
        rect->SetAnchors(m_anchors, m_anchors);
        rect->SetAnchoredPosition(anchored);
        const glm::vec3 local = cell->transform().LocalPosition();
        m_pools->UnSpawn(cell);
        return {local.x, local.y};
    }

private:
    PoolManager* m_pools;
    RectTransform* m_content;
    const char* m_path;
    glm::vec2 m_anchors;
};

// The page opens at its top.
void SetContentHeight(RectTransform* content, float height) {
    // Only the height and the vertical offset change; the width and the horizontal offset are read
    // back and written as they were.
    if (!content) return;
    content->SetSizeDelta({content->SizeDelta().x, height});
    content->SetAnchoredPosition({content->AnchoredPosition().x, 0.0f});
}

// The records of an ordered name list, in its order (names without a
// record are skipped).
template <class Dict, class Visit>
void InOrder(const Album::Names& names, Dict& dict, Visit visit) {
    // The index counts visited records, not names, so a skipped name leaves no gap in the layout:
    // for names A, B, C with no record for B, A gets 0 and C gets 1.
    std::size_t a = 0;
    for (const std::string& name : names) {
        auto it = dict.find(name);
        if (it == dict.end() || !it->second) continue;
        visit(*it->second, a++);
    }
}

// The theme a bus message names, or none.
ThemeItem* ThemeOf(const MessageArgs& objs) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so both ways
    // of passing a theme can be tried in turn. The result is not owned, and it may be null even
    // when the type matches.
    if (objs.empty()) return nullptr;
    const std::any& first = objs.front();
    if (const auto* shared = std::any_cast<std::shared_ptr<ThemeItem>>(&first)) return shared->get();
    if (const auto* raw = std::any_cast<ThemeItem*>(&first)) return *raw;
    return nullptr;
}

}  // namespace

// Makes the node the current page and records its scroll view for the visibility pass. A missing
// node gives null, and callers can carry on because Child accepts null and they test the scroll
// view before using it.
GameObject* SelectionPanel::OpenAloneNode(const char* node) {
    GameObject* page = Child(panel_ShowAlone.Get(), node);
    if (!page) {
        engine::Log::Warning(std::string("SelectionPanel: the single-collection page has no ") + node);
        return nullptr;
    }
    page->SetActive(true);
    node_ShowAlone = page;
    if (GameObject* back = Child(page, "btn_GoBack")) {
        if (auto* button = back->GetComponent<engine::ui::Button>()) {
            // The node is reused by later openings, so the old listener goes first; otherwise each
            // opening would add one more and a single tap would close the page several times over.
            button->OnClick().RemoveAllListeners();
            button->OnClick().AddListener([this] { HideAlonePanel(); });
        }
    }
    scroll_ShowAlone = page->GetComponentInChildren<engine::ui::ScrollRect>(true);
    // Movement left over from an earlier visit would carry the content away from the top position
    // that is set next.
    if (scroll_ShowAlone) scroll_ShowAlone->StopMovement();
    return page;
}

void SelectionPanel::ShowAlonePanel(ThemeItem& themeItem, std::shared_ptr<engine::Texture2D> themeBanner) {
    // HideAlonePanel brings the themes list back when it closes a theme's page, so HideThemesPanel
    // has to come after it. Closing first also clears the remembered theme or album, which keeps
    // the two from being set together.
    if (isShowAlone) HideAlonePanel();
    HideThemesPanel();
    LoadingPanel* loading = globalControl ? LoadingPanel::Of(*globalControl) : nullptr;
    if (loading) loading->ShowLoading();
    if (panel_ShowAlone) panel_ShowAlone->SetActive(true);
    GameObject* node = OpenAloneNode(kNodeTheme);

    if (GameObject* banner = Child(node, "themeBanner")) {
        if (auto* image = banner->GetComponent<engine::ui::RawImage>()) image->SetTexture(std::move(themeBanner));
    }
    if (GameObject* name = Child(node, "description/text_ThemeName")) {
        if (auto* label = name->GetComponent<engine::ui::Text>()) {
            // The name is a key of the string table.
            label->SetText(globalControl ? globalControl->GetLocalizationContent(themeItem.themeName) : themeItem.themeName);
        }
    }
    // The button's visibility is set before its label and listener, and through the same function
    // that a later purchase message uses, so both follow one rule.
    RefreshBuyButton(themeItem);
    if (GameObject* buy = Child(node, kBuyButton)) {
        if (GameObject* label = Child(buy, "Text")) {
            if (auto* text = label->GetComponent<engine::ui::Text>()) text->SetText(std::to_string(themeItem.price));
        }
        if (auto* button = buy->GetComponent<engine::ui::Button>()) {
            button->OnClick().RemoveAllListeners();
            // The listener keeps a plain pointer and stays on the button until the next theme page
            // replaces it, so the theme record must live at least that long. The offer hook may be
            // unset, in which case a tap does nothing.
            ThemeItem* theme = &themeItem;
            button->OnClick().AddListener([theme] {
                if (auto& offer = PictureSeams::ShowWhetherToBuyThemes()) offer(*theme);
            });
        }
    }

    RectTransform* content = scroll_ShowAlone ? scroll_ShowAlone->Content() : nullptr;
    // The content gets its final height before any cell is measured, because a cell's local
    // position can depend on the size of its parent. Measuring first could leave positions that no
    // longer match the page.
    SetContentHeight(content, collection_page::PictureContentHeight(themeItem.List_TextureInfoName.size()));
    Measure measure(globalControl ? PoolManager::Of(*globalControl) : nullptr, content, TextureItem::kTemplatePath,
                    TextureItem::normalAlbumAnchors);
    InOrder(themeItem.List_TextureInfoName, themeItem.Dict_TextureItem, [&](TextureItem& item, std::size_t a) {
        // Two positions are kept per picture: the anchored one is where the layout puts the cell,
        // the local one is what the visibility pass tests without needing a live object.
        item.AnchoredPosition_ShowAlone = collection_page::PicturePosition(a);
        item.LocalPosition_ShowAlone = measure.LocalAt(item.AnchoredPosition_ShowAlone);
    });

    themeItem_ShowAlone = &themeItem;
    isShowAlone = true;
    if (loading) loading->HideLoading();
}

void SelectionPanel::ShowAlonePanel(Album& album) {
    const char* node = nullptr;
    // The node is chosen before anything is closed or hidden, so an album of another kind returns
    // with the current page and lists untouched.
    switch (album.albumType) {
        case AlbumType::Puzzles: node = kNodePuzzle; break;
        case AlbumType::Featured: node = kNodeFeatured; break;
        case AlbumType::ActivityAlbum: node = kNodeActivityAlbum; break;
        default: break;
    }
    // Only these kinds have a page; an empty page would have no way back.
    if (!node) {
        engine::Log::Warning("SelectionPanel: the album " + album.albumName + " has no page of its own");
        return;
    }
    // The same order as for a theme: closing an album's page reopens the discover panel, so that
    // panel is hidden afterwards.
    if (isShowAlone) HideAlonePanel();
    HideDiscoverPanel();
    LoadingPanel* loading = globalControl ? LoadingPanel::Of(*globalControl) : nullptr;
    if (loading) loading->ShowLoading();
    if (panel_ShowAlone) panel_ShowAlone->SetActive(true);
    GameObject* page = OpenAloneNode(node);
    RectTransform* content = scroll_ShowAlone ? scroll_ShowAlone->Content() : nullptr;
    PoolManager* pools = globalControl ? PoolManager::Of(*globalControl) : nullptr;

    switch (album.albumType) {
        case AlbumType::Puzzles: {
            SetContentHeight(content, collection_page::PuzzleContentHeight(album.List_PuzzleItemName.size()));
            Measure measure(pools, content, PuzzleItem::kTemplatePath, PuzzleItem::puzzleAnchors_showAlone);
            InOrder(album.List_PuzzleItemName, album.Dict_PuzzleItem, [&](PuzzleItem& puzzle, std::size_t a) {
                puzzle.AnchoredPosition_ShowAlone = collection_page::PuzzlePosition(a);
                puzzle.LocalPosition_ShowAlone = measure.LocalAt(puzzle.AnchoredPosition_ShowAlone);
            });
            break;
        }
        case AlbumType::Featured: {
            if (GameObject* title = Child(page, "title")) {
                if (auto* label = title->GetComponent<engine::ui::Text>())
                    label->SetText(globalControl ? globalControl->GetLocalizationContent(album.albumName) : album.albumName);
            }
            SetContentHeight(content, collection_page::PictureContentHeight(album.List_FeaturedAlbumTextureInfoName.size()));
            Measure measure(pools, content, TextureItem::kTemplatePath, TextureItem::normalAlbumAnchors);
            InOrder(album.List_FeaturedAlbumTextureInfoName, album.Dict_FeaturedAlbumTextureItem,
                    [&](TextureItem& item, std::size_t a) {
                        item.AnchoredPosition_ShowAlone = collection_page::PicturePosition(a);
                        item.LocalPosition_ShowAlone = measure.LocalAt(item.AnchoredPosition_ShowAlone);
                    });
            break;
        }
        case AlbumType::ActivityAlbum: {
            // Without the list or the dictionary the page still opens and can be left by its back
            // button, but its height is not set and no cell is measured.
            if (!album.List_ActivityAlbumTextureInfoName || !album.Dict_ActivityAlbumTextureItem) break;
            SetContentHeight(content, collection_page::CalendarContentHeight(album.List_ActivityAlbumTextureInfoName->size()));
            Measure measure(pools, content, TextureItem::kTemplatePath, TextureItem::activityAlbumAnchors_showAlone);
            InOrder(*album.List_ActivityAlbumTextureInfoName, *album.Dict_ActivityAlbumTextureItem,
                    [&](TextureItem& item, std::size_t a) {
                        // The calendar has its own pair of position fields, because its cells use
                        // other anchors and another grid. Measuring a picture here therefore
                        // leaves the positions used by theme and featured pages intact.
                        item.ActivityAlbumAnchoredPosition_ShowAlone = collection_page::CalendarPosition(a);
                        item.ActivityAlbumLocalPosition_ShowAlone = measure.LocalAt(item.ActivityAlbumAnchoredPosition_ShowAlone);
                    });
            break;
        }
        default: break;
    }

    // Remembered only after measuring, so the visibility pass has positions to work with once
    // isShowAlone is set. The theme pointer must be null here, since that pass looks at it first
    // and would ignore the album.
    album_ShowAlone = &album;
    isShowAlone = true;
    if (loading) loading->HideLoading();
}

// Goes through the whole dictionary of the open theme or album without asking which cells are in
// view, so the hide calls also reach records that have no cell on the page. It reads the
// remembered pointers and must run before they are cleared.
void SelectionPanel::HideAloneCells() {
    if (ThemeItem* theme = themeItem_ShowAlone) {
        for (auto& [name, item] : theme->Dict_TextureItem) item->TextureItemHide();
    }
    if (Album* album = album_ShowAlone) {
        switch (album->albumType) {
            case AlbumType::Puzzles:
                for (auto& [name, puzzle] : album->Dict_PuzzleItem) puzzle->PuzzleItemHide();
                break;
            case AlbumType::Featured:
                for (auto& [name, item] : album->Dict_FeaturedAlbumTextureItem) item->TextureItemHide();
                break;
            case AlbumType::ActivityAlbum:
                if (album->Dict_ActivityAlbumTextureItem)
                    for (auto& [name, item] : *album->Dict_ActivityAlbumTextureItem) item->ActivityAlbumTextureItemHide();
                break;
            default: break;
        }
    }
}

void SelectionPanel::HideAlonePanel() {
    isShowAlone = false;
    // What was open is noted before the pointers are cleared, because it decides at the end which
    // list returns: themes after a theme, discover after an album, and neither if no page had been
    // remembered.
    const bool wasTheme = themeItem_ShowAlone != nullptr;
    const bool wasAlbum = album_ShowAlone != nullptr;
    HideAloneCells();
    themeItem_ShowAlone = nullptr;
    album_ShowAlone = nullptr;
    if (node_ShowAlone) node_ShowAlone->SetActive(false);
    node_ShowAlone.Reset();
    scroll_ShowAlone.Reset();
    if (panel_ShowAlone) panel_ShowAlone->SetActive(false);
    if (wasTheme) ShowThemesPanel();
    else if (wasAlbum) ShowDiscoverPanel();
}

void SelectionPanel::RefreshBuyButton(const ThemeItem& theme) {
    // The button is looked up from the panel rather than from the current node, so this also works
    // while an album's page or no page is open. A missing node or button is ignored.
    GameObject* buy = Child(Child(panel_ShowAlone.Get(), kNodeTheme), kBuyButton);
    if (buy) buy->SetActive(!theme.IsPurchased());
}

void SelectionPanel::UpdateAlonePanel(const MessageArgs& objs) {
    // The message must name a theme even when the page's own theme is the one refreshed; without
    // it neither the button nor the top bar is updated.
    ThemeItem* theme = ThemeOf(objs);
    if (!theme) {
        engine::Log::Error("Parameter error.");
        return;
    }
    // The button belongs to the theme on the page: a purchase of another
    // theme leaves an open page's offer as it is.
    RefreshBuyButton(themeItem_ShowAlone ? *themeItem_ShowAlone : *theme);
    UpdateTapBarTopUI({});
}

void SelectionPanel::LateUpdate() {
    HistoricalScrollDragEvent();
    ShowAlonePanelDragEvent();
}

void SelectionPanel::ShowAlonePanelDragEvent() {
    if (!isUpdateAlbumShow || !isShowAlone || !scroll_ShowAlone) return;
    RectTransform* content = scroll_ShowAlone->Content();
    // A scroll view with no viewport assigned is clipped against its own rectangle instead.
    RectTransform* viewport = scroll_ShowAlone->Viewport() ? scroll_ShowAlone->Viewport()
                                                           : RectTransform::Of(scroll_ShowAlone->gameObject());
    if (!content || !viewport) return;
    // The content's frame in the viewport's coordinates, once a pass: a
    // cell's height there is origin + x * ex + y * ey.
    const engine::Transform& from = content->gameObject().transform();
    const engine::Transform& to = viewport->gameObject().transform();
    // The mapping between the frames is affine, so three points describe it and each cell costs
    // two multiplications instead of a full transform. With origin 50, ex 0 and ey 1, a cell at
    // local (100, -300) stands at 50 + 0 - 300 = -250. Subtracting origin from the other two
    // points leaves only the change per unit of x and y.
    const float origin = to.InverseTransformPoint(from.TransformPoint({0, 0, 0})).y;
    const float ex = to.InverseTransformPoint(from.TransformPoint({1, 0, 0})).y - origin;
    const float ey = to.InverseTransformPoint(from.TransformPoint({0, 1, 0})).y - origin;
    const engine::ui::Rect view = viewport->GetRect();
    auto inView = [&](glm::vec2 local, float y0, float y1) {
        return Album::Overlaps(origin + ex * local.x + ey * local.y, y0, y1, view.yMin(), view.YMax());
    };
    GameObject* parent = &content->gameObject();

    if (ThemeItem* theme = themeItem_ShowAlone) {
        // Every record is told to show or hide on each pass, not just when it crosses the edge, so
        // these calls must tolerate being repeated in the same state.
        for (auto& [name, item] : theme->Dict_TextureItem) {
            if (inView(item->LocalPosition_ShowAlone, item->normalAlbumRectYMin, item->normalAlbumRectYMax))
                item->AlonePanelToShow(parent);
            else
                item->TextureItemHide();
        }
        return;
    }
    Album* album = album_ShowAlone;
    if (!album) return;
    switch (album->albumType) {
        case AlbumType::Puzzles:
            for (auto& [name, puzzle] : album->Dict_PuzzleItem) {
                if (inView(puzzle->LocalPosition_ShowAlone, puzzle->puzzleRectYMin, puzzle->puzzleRectYMax))
                    puzzle->AlonePanelToShow(parent);
                else
                    puzzle->PuzzleItemHide();
            }
            break;
        case AlbumType::Featured:
            for (auto& [name, item] : album->Dict_FeaturedAlbumTextureItem) {
                if (inView(item->LocalPosition_ShowAlone, item->normalAlbumRectYMin, item->normalAlbumRectYMax))
                    item->NormalAlbumTextureItemShow(parent, 1);
                else
                    item->TextureItemHide();
            }
            break;
        case AlbumType::ActivityAlbum:
            if (!album->Dict_ActivityAlbumTextureItem) break;
            for (auto& [name, item] : *album->Dict_ActivityAlbumTextureItem) {
                // Calendar cells are tested with their own position and bounds; the fields used
                // for normal albums describe a different cell.
                if (inView(item->ActivityAlbumLocalPosition_ShowAlone, item->ActivityAlbumRectYMin,
                           item->ActivityAlbumRectYMax))
                    item->ActivityAlbumTextureItemShow(parent, 1);
                else
                    item->ActivityAlbumTextureItemHide();
            }
            break;
        default: break;
    }
}

}  // namespace huegarden
