/*
 * Keeps the records of one catalog album and decides which of them have a visible cell in the
 * scroll views. AlbumShow marks the album as shown on a panel, first doing any one-time layout
 * that the Discover panel needs. From then on each call of AlbumChildrenScrollDragEvent compares
 * the stored record positions with the viewport and shows or hides the records, until AlbumHide
 * hides them and clears the mark. Since the test uses stored positions, a record needs no live
 * cell to be tested.
 */
#include "src/huegarden/catalog/Album.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/huegarden/catalog/PoolManager.h"
#include "src/huegarden/catalog/PuzzleItem.h"
#include "src/huegarden/catalog/TextureItem.h"
#include "src/huegarden/catalog/ThemeItem.h"
#include "src/huegarden/data/GlobalControl.h"

namespace huegarden {
namespace {

using engine::GameObject;
using engine::ui::RectTransform;

// Where a position in one parent's coordinates lies in the viewport's:
// the catalog draws on screen overlays, so world positions are screen
// points and the map is affine. Worked out once per parent and pass, so a
// pass over a long page costs two multiply-adds per record.
class ViewportMap {
public:
    // Reads the viewport's range along the scroll axis once; a scroll view without a viewport is
    // measured by its own rectangle. The map is valid only while nothing moves, so each pass makes
    // a new one.
    explicit ViewportMap(const engine::ui::ScrollRect& scroll) {
        RectTransform* viewport = scroll.Viewport();
        if (!viewport) viewport = RectTransform::Of(scroll.gameObject());
        m_viewport = viewport;
        const engine::ui::Rect rect = viewport->GetRect();
        m_horizontal = scroll.Horizontal();
        m_min = m_horizontal ? rect.xMin() : rect.yMin();
        m_max = m_horizontal ? rect.XMax() : rect.YMax();
    }

    bool Horizontal() const { return m_horizontal; }

    // Whether a record at a local position of `parent` with the extent
    // [eMin, eMax] along the scroll axis overlaps the viewport.
    bool Overlaps(const GameObject* parent, glm::vec2 local, float eMin, float eMax) {
        // A record without a parent has no position to test and counts as outside, so the callers
        // hide it.
        if (!parent) return false;
        // The basis is worked out again only when the parent changes. Picture lists share one
        // content object and bind once, while themes and puzzles may each bring their own parent.
        if (parent != m_parent) Bind(*parent);
        const glm::vec2 p = m_origin + m_ex * local.x + m_ey * local.y;
        return Album::Overlaps(m_horizontal ? p.x : p.y, eMin, eMax, m_min, m_max);
    }

private:
    // Sends the parent's origin and its two unit points through world space into the viewport. The
    // differences are the parent's axes as the viewport sees them, so scale and scrolling are both
    // covered. If the origin maps to x = -300 at scale 1, a record at local x = 500 lies at 200.
    void Bind(const GameObject& parent) {
        m_parent = &parent;
        const engine::Transform& from = parent.transform();
        const engine::Transform& to = m_viewport->gameObject().transform();
        const glm::vec3 o = to.InverseTransformPoint(from.TransformPoint({0, 0, 0}));
        m_origin = {o.x, o.y};
        const glm::vec3 x = to.InverseTransformPoint(from.TransformPoint({1, 0, 0}));
        const glm::vec3 y = to.InverseTransformPoint(from.TransformPoint({0, 1, 0}));
        m_ex = glm::vec2{x.x, x.y} - m_origin;
        m_ey = glm::vec2{y.x, y.y} - m_origin;
    }

    RectTransform* m_viewport = nullptr;
    const GameObject* m_parent = nullptr;
    glm::vec2 m_origin{0.0f}, m_ex{1, 0}, m_ey{0, 1};
    float m_min = 0, m_max = 0;
    bool m_horizontal = false;
};

// Gives null when there is no GlobalControl instance, so callers must check the result.
PoolManager* Pools() {
    GlobalControl* control = GlobalControl::Instance();
    return control ? PoolManager::Of(*control) : nullptr;
}

// A picture list's extent members, by axis.
struct PictureExtent {
    // These are pointers to members, not values: they tell PicturePass which fields of each record
    // to read, so one template serves lists that keep their extents in different fields.
    float TextureItem::*xMin;
    float TextureItem::*xMax;
    float TextureItem::*yMin;
    float TextureItem::*yMax;
};

// The pass over a list of picture records whose stored positions lie in the
// scroll view's content. anyAxis: the list is tested along whichever axis
// its view scrolls; otherwise only a horizontal view tests anything.
template <class Dict, class Position, class Show, class Hide>
void PicturePass(const engine::Ref<engine::ui::ScrollRect>& scroll, Dict& dict, bool anyAxis, Position position,
                 PictureExtent extent, Show show, Hide hide) {
    // Leaving early changes nothing: records that were visible stay so, and none are hidden.
    if (!scroll || !scroll->Content()) return;
    ViewportMap map(*scroll);
    const bool h = map.Horizontal();
    if (!anyAxis && !h) return;
    GameObject* content = &scroll->Content()->gameObject();
    // Show is called for each overlapping record on every pass, not just when it enters the view,
    // so show and hide must both tolerate repeated calls. Only the scroll axis is tested; an
    // offset across it does not matter.
    for (auto& [name, item] : dict) {
        const auto& local = (*item).*position;
        if (map.Overlaps(content, {local.x, local.y}, (*item).*(h ? extent.xMin : extent.yMin),
                         (*item).*(h ? extent.xMax : extent.yMax)))
            show(*item, content);
        else
            hide(*item);
    }
}

// Writes month and day without leading zeros, so 5 March gives "3.5".
std::string MonthDay(const engine::DateTime& date) {
    return std::to_string(date.Month()) + "." + std::to_string(date.Day());
}

// Fills the "description" label under a section once.
void FillDateLabel(GameObject* section, const engine::DateTime& start, const engine::DateTime& end, bool& filled) {
    // The flag matters because filling the label replaces its "{0}", so the pattern is gone
    // afterwards. It is set only once a label has been found; until then a later call can try
    // again.
    if (filled || !section) return;
    engine::Transform* node = section->transform().Find("description");
    auto* label = node ? node->gameObject().GetComponent<engine::ui::Text>() : nullptr;
    if (!label) return;
    label->SetText(Album::DateLabel(label->GetText(), start, end));
    filled = true;
}

}  // namespace

Album::Album(AlbumType albumType_, std::string albumName_, std::string albumFolderName_, bool isnew,
             engine::DateTime newestDate_)
    : albumType(albumType_),
      albumName(std::move(albumName_)),
      albumFolderName(std::move(albumFolderName_)),
      isNew(isnew),
      newestDate(newestDate_) {
    // Only activity albums get these two containers. For other types the optionals stay empty,
    // which is why the code that uses them checks first.
    if (albumType == AlbumType::ActivityAlbum) {
        List_ActivityAlbumTextureInfoName.emplace();
        Dict_ActivityAlbumTextureItem.emplace();
    }
}

engine::ui::RectTransform* Album::ContentOf(const engine::Ref<engine::ui::ScrollRect>& scroll) {
    return scroll ? scroll->Content() : nullptr;
}

// Places the first picture alone at mid-height and the rest in columns of two, 480 apart. Index 0
// gives (492.5, 0), indexes 1 and 2 give x = 722.5 + 480 = 1202.5 with y = 230 and -230, and index
// 3 starts the next column at 1682.5.
glm::vec2 Album::ActivityAlbumCellPosition(std::size_t index) {
    const float columns = std::floor(static_cast<float>(index + 1) * 0.5f);
    const float x = (index == 0 ? 492.5f : 722.5f) + 480.0f * columns;
    const float y = index == 0 ? 0.0f : (index % 2 == 1 ? 230.0f : -230.0f);
    return {x, y};
}

// Width for the first picture plus 480 for each column of two, even a half-filled one: 1 picture
// needs 985, 2 or 3 need 1465, 4 need 1945. The constants belong with those of
// ActivityAlbumCellPosition: 492.5 is half of 985, and the last column's centre stays 262.5 from
// the right end.
float Album::ActivityAlbumContentWidth(std::size_t count) {
    const std::size_t h = count == 0 ? 0 : count / 2;  // (count - 1) halved, rounded up
    return 985.0f + 480.0f * static_cast<float>(h);
}

// True when the low or the high edge of the record lies within the view, ends included. With a
// view of 0 to 100 and an extent of -30 to 30, position 120 gives 90 to 150 and passes, while
// position 200 gives 170 to 230 and fails.
bool Album::Overlaps(float position, float extentMin, float extentMax, float viewMin, float viewMax) {
    const float low = position + extentMin;
    const float high = position + extentMax;
    return (viewMin <= low && low <= viewMax) || (viewMin <= high && high <= viewMax);
}

// Replaces the first "{0}" with the date range; a pattern without it comes back unchanged. The end
// date is exclusive, so one day is taken off: 1 May to 8 May reads "5.1-5.7".
std::string Album::DateLabel(std::string_view pattern, const engine::DateTime& start, const engine::DateTime& end) {
    std::string text(pattern);
    const std::size_t at = text.find("{0}");
    if (at == std::string::npos) return text;
    text.replace(at, 3, MonthDay(start) + "-" + MonthDay(end.AddDays(-1)));
    return text;
}

// Each panel has its own flag, so an album can be shown on one and hidden on another.
bool Album::IsShowing(SelectionPanelEnum panelEnum) const {
    switch (panelEnum) {
        case SelectionPanelEnum::Normal: return isAlubmShow_Normal;
        case SelectionPanelEnum::Themes: return isAlbumShow_Themes;
        case SelectionPanelEnum::Discover: return isAlbumShow_DisCover;
    }
    return false;
}

// Marks the album as shown; the cells themselves appear with the next scroll pass. On the Discover
// panel, activity and puzzle albums return unmarked until isImagesJsonLoaded is set, so the call
// has to be repeated after loading, and scroll passes skip the album until then.
void Album::AlbumShow(SelectionPanelEnum panelEnum) {
    if (panelEnum == SelectionPanelEnum::Normal) {
        isAlubmShow_Normal = true;
        return;
    }
    if (panelEnum == SelectionPanelEnum::Themes) {
        isAlbumShow_Themes = true;
        return;
    }
    if (isAlbumShow_DisCover) return;
    if (albumType == AlbumType::ActivityAlbum) {
        if (!isImagesJsonLoaded) return;
        // This flag is separate from the shown flag, which AlbumHide clears: hiding and showing
        // the album again reuses the layout.
        if (!isInitActivityAlbumTextureItem) {
            LayOutActivityAlbum();
            isInitActivityAlbumTextureItem = true;
        }
    } else if (albumType == AlbumType::Puzzles) {
        if (!isImagesJsonLoaded) return;
        if (!isInitActivityPuzzleNode) {
            PrepareActivityPuzzle();
            isInitActivityPuzzleNode = true;
        }
    }
    isAlbumShow_DisCover = true;
}

void Album::PrepareActivityPuzzle() {
    if (!ActivityPuzzleNode) return;
    // The section is switched off when there is no activity puzzle, so no empty heading is left on
    // the page.
    ActivityPuzzleNode->SetActive(ActivityPuzzleItem != nullptr);
    if (ActivityPuzzleItem)
        FillDateLabel(ActivityPuzzleNode.Get(), ActivityPuzzleItem->eventStartDate, ActivityPuzzleItem->eventEndDate,
                      puzzleDateLabelFilled);
}

// Orders the activity pictures, sizes the scroll content and stores a position for each record.
// The new order is written back to the member list, because the list index decides both the cell
// and the index passed to the item.
void Album::LayOutActivityAlbum() {
    if (!List_ActivityAlbumTextureInfoName || !Dict_ActivityAlbumTextureItem) return;
    Names& days = *List_ActivityAlbumTextureInfoName;
    auto& dict = *Dict_ActivityAlbumTextureItem;
    if (ActivityAlbumNode) ActivityAlbumNode->SetActive(!days.empty());

    // The days that have come move to the front, the latest first.
    const Names walk = days;
    // Walks a copy, because the loop reorders the list itself and name must stay valid across the
    // erase. Each free day goes to the front, so their order is reversed: a, b, c, d with a, b and
    // c free becomes c, b, a, d. Names without a record, or not yet free, are not moved.
    for (const std::string& name : walk) {
        auto it = dict.find(name);
        if (it == dict.end() || !it->second || !it->second->isCurrentDateFree) continue;
        days.erase(std::find(days.begin(), days.end(), name));
        days.insert(days.begin(), name);
    }

    RectTransform* content = ContentOf(Discover_Scroll_ActivityAlbum);
    if (content) {
        // The width first: the cells' local positions depend on it.
        content->SetSizeDelta({ActivityAlbumContentWidth(days.size()), content->SizeDelta().y});
    }
    PoolManager* pools = Pools();
    for (auto& [name, item] : dict) {
        if (!item) continue;
        const auto at = std::find(days.begin(), days.end(), name);
        // A name that is not in the list gets an index equal to the list's size, which is the cell
        // after the last listed one.
        const auto index = static_cast<std::size_t>(at - days.begin());
        const glm::vec2 position = ActivityAlbumCellPosition(index);
        item->ActivityAlbumAnchoredPosition = position;
        if (content && pools) {
            // Borrows a pooled cell just to measure. The scroll pass needs a local position, which
            // depends on the anchors and the content's width, so the cell is placed, read and
            // given back. Without content or a pool the stored local position keeps its old value.
            if (GameObject* cell = pools->Spawn(TextureItem::kTemplatePath, &content->gameObject())) {
                RectTransform* rect = RectTransform::Of(*cell);
                rect->SetAnchors(TextureItem::activityAlbumAnchors, TextureItem::activityAlbumAnchors);
                rect->SetAnchoredPosition(position);
                const glm::vec3 local = cell->transform().LocalPosition();
                item->ActivityAlbumLocalPosition = {local.x, local.y};
                pools->UnSpawn(cell);
            }
        }
        item->ActivityAlbumTextureItemInit(static_cast<std::int32_t>(index));
    }

    if (ActivityAlbumNode && !days.empty()) {
        auto first = dict.find(days.front());
        if (first != dict.end() && first->second)
            FillDateLabel(ActivityAlbumNode.Get(), first->second->eventStartDate, first->second->eventEndDate,
                          activityDateLabelFilled);
        if (engine::Transform* all = ActivityAlbumNode->transform().Find("btn_viewAll")) {
            if (auto* button = all->gameObject().GetComponent<engine::ui::Button>()) {
                // Clearing first keeps one click from opening the album twice. The new listener
                // captures this directly, so the album must live as long as the listener stays on
                // the button.
                button->OnClick().RemoveAllListeners();
                button->OnClick().AddListener([this] { AlbumShowAlone(); });
            }
        }
    }
}

// Runs one visibility pass over the list that matches the album's type. The panel argument only
// decides whether the pass runs at all; the type picks the records, the scroll view and the show
// and hide calls.
void Album::AlbumChildrenScrollDragEvent(SelectionPanelEnum panelEnum) {
    if (!IsShowing(panelEnum)) return;
    using Item = TextureItem;
    // Normal, newest and hot lists share these extents and the same scroll view; they differ in
    // the stored position and in the show and hide methods.
    constexpr PictureExtent normal{&Item::normalAlbumRectXMin, &Item::normalAlbumRectXMax, &Item::normalAlbumRectYMin,
                                   &Item::normalAlbumRectYMax};
    switch (albumType) {
        case AlbumType::Normal:
            PicturePass(NormalPanel_Scroll_NormalAlbum, Dict_TextureItem, true, &Item::NormalAlbumLocalPosition, normal,
                        [](Item& item, GameObject* content) { item.NormalAlbumTextureItemShow(content, 0); },
                        [](Item& item) { item.TextureItemHide(); });
            break;
        case AlbumType::Newest:
            PicturePass(NormalPanel_Scroll_NormalAlbum, Dict_NewestTextureItem, true, &Item::NewestAlbumLocalPosition,
                        normal, [](Item& item, GameObject* content) { item.NewestAlbumTextureItemShow(content); },
                        [](Item& item) { item.NewestAlbumTextureItemHide(); });
            break;
        case AlbumType::Hot:
            PicturePass(NormalPanel_Scroll_NormalAlbum, Dict_HotTextureItem, true, &Item::HotAlbumLocalPosition, normal,
                        [](Item& item, GameObject* content) { item.HotAlbumTextureItemShow(content); },
                        [](Item& item) { item.HotAlbumTextureItemHide(); });
            break;
        case AlbumType::Featured:
            PicturePass(DiscoverPanel_Scroll_Featured, Dict_FeaturedAlbumTextureItem, true,
                        &Item::FeaturedAlbumLocalPosition,
                        PictureExtent{&Item::featuredAlbumRectXMin, &Item::featuredAlbumRectXMax,
                                      &Item::featuredAlbumRectYMin, &Item::featuredAlbumRectYMax},
                        [](Item& item, GameObject* content) { item.FeaturedAlbumTextureItemShow(content); },
                        [](Item& item) { item.TextureItemHide(); });
            break;
        case AlbumType::ActivityAlbum:
            if (!Dict_ActivityAlbumTextureItem) break;
            // The false limits this pass to a horizontal view; in a vertical one the records are
            // left as they are.
            PicturePass(Discover_Scroll_ActivityAlbum, *Dict_ActivityAlbumTextureItem, false,
                        &Item::ActivityAlbumLocalPosition,
                        PictureExtent{&Item::ActivityAlbumRectXMin, &Item::ActivityAlbumRectXMax,
                                      &Item::ActivityAlbumRectYMin, &Item::ActivityAlbumRectYMax},
                        [](Item& item, GameObject* content) { item.ActivityAlbumTextureItemShow(content, 0); },
                        [](Item& item) { item.ActivityAlbumTextureItemHide(); });
            break;
        case AlbumType::Themes:
            if (!ThemesPanel_Scroll_Themes || !ThemesPanel_Scroll_Themes->Content()) break;
            // Themes are tested only in a vertical view, using their y extents. Each theme's
            // position is relative to its own themeParent, not to the scroll content.
            if (ViewportMap map(*ThemesPanel_Scroll_Themes); !map.Horizontal()) {
                for (auto& [name, theme] : Dict_ThemeItem) {
                    if (map.Overlaps(theme->themeParent.Get(), theme->ThemeLocalPosition, theme->themerectYMin,
                                     theme->themerectYMax))
                        theme->ThemeItemShow();
                    else
                        theme->ThemeItemHide();
                }
            }
            break;
        case AlbumType::Puzzles:
            if (DiscoverPanel_Scroll_Puzzles && DiscoverPanel_Scroll_Puzzles->Content()) {
                if (ViewportMap map(*DiscoverPanel_Scroll_Puzzles); map.Horizontal()) {
                    for (auto& [name, puzzle] : Dict_PuzzleItem) {
                        if (map.Overlaps(puzzle->puzzleParent.Get(), puzzle->PuzzleLocalPosition,
                                         puzzle->puzzleRectXMin, puzzle->puzzleRectXMax))
                            puzzle->PuzzleItemShow();
                        else
                            puzzle->PuzzleItemHide();
                    }
                }
            }
            // The activity puzzle has its own fixed card, so it is shown on every pass wherever
            // the list is scrolled, and stays until AlbumHide.
            if (ActivityPuzzleItem && ActivityPuzzleCard) ActivityPuzzleItem->ActivityPuzzleItemShow(ActivityPuzzleCard.Get());
            break;
    }
}

// Reverses AlbumShow for one panel, and does nothing if the album is not shown there. Every record
// is hidden without a position test, and the layout flags are kept for the next show.
void Album::AlbumHide(SelectionPanelEnum panelEnum) {
    switch (panelEnum) {
        case SelectionPanelEnum::Normal:
            if (!isAlubmShow_Normal) return;
            for (auto& [name, item] : Dict_TextureItem) item->TextureItemHide();
            for (auto& [name, item] : Dict_NewestTextureItem) item->NewestAlbumTextureItemHide();
            for (auto& [name, item] : Dict_HotTextureItem) item->HotAlbumTextureItemHide();
            isAlubmShow_Normal = false;
            return;
        case SelectionPanelEnum::Themes:
            if (!isAlbumShow_Themes) return;
            for (auto& [name, theme] : Dict_ThemeItem) theme->ThemeItemHide();
            isAlbumShow_Themes = false;
            return;
        case SelectionPanelEnum::Discover:
            if (!isAlbumShow_DisCover) return;
            isAlbumShow_DisCover = false;
            if (albumType == AlbumType::Puzzles) {
                for (auto& [name, puzzle] : Dict_PuzzleItem) puzzle->PuzzleItemHide();
                if (ActivityPuzzleItem) ActivityPuzzleItem->ActivityPuzzleItemHide();
            } else if (albumType == AlbumType::ActivityAlbum && Dict_ActivityAlbumTextureItem) {
                for (auto& [name, item] : *Dict_ActivityAlbumTextureItem) item->ActivityAlbumTextureItemHide();
            } else if (albumType == AlbumType::Featured) {
                for (auto& [name, item] : Dict_FeaturedAlbumTextureItem) item->TextureItemHide();
            }
            return;
    }
}

// Hands the album to the showAlonePanel callback; if none is set, the click has no effect.
void Album::AlbumShowAlone() {
    if (showAlonePanel) showAlonePanel(*this);
}

}  // namespace huegarden
