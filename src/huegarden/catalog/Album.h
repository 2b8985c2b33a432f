#pragma once
// One album of the HueGarden catalog as the album configuration names it:
// a list of pictures, themes or puzzles, with the pages of the catalog
// screen that show it. Special albums by kind: the Newest and Hot pages,
// the Themes list, the Puzzles strip with its activity puzzle, the activity
// calendar and the featured strips. Each name list keeps the display order;
// its dictionary holds the records by name. The catalog reader fills them
// and computes where each record's cell stands.
//
// Each frame the catalog asks the albums of its visible page for their
// visibility pass: a record whose cell overlaps the scroll view's viewport
// along the scroll axis (an edge touching the viewport counts) shows its
// cell, every other record gives its cell back to the pool. The pass visits
// every record but touches the pool only where a record enters or leaves.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/runtime/DateTime.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "engine/ui/ScrollRect.h"
#include "src/huegarden/catalog/CatalogTypes.h"
#include "src/huegarden/data/OrderedDict.h"

namespace huegarden {

class PuzzleItem;
class TextureItem;
class ThemeItem;

class Album {
public:
    template <class T>
    using Dict = OrderedDict<std::string, std::shared_ptr<T>>;
    using Names = std::vector<std::string>;

    Album(AlbumType albumType, std::string albumName, std::string albumFolderName, bool isnew,
          engine::DateTime newestDate);

    // The page content of a scroll view, or none.
    static engine::ui::RectTransform* ContentOf(const engine::Ref<engine::ui::ScrollRect>& scroll);

    // The catalog's opener of an album's own page (none until the catalog
    // screen is made).
    static inline std::function<void(Album&)> showAlonePanel;

    // Marks the album showing on a page; on the discover page it also
    // prepares the activity sections once, after the album's list is read.
    void AlbumShow(SelectionPanelEnum panelEnum);
    // Gives back every cell of the album on that page.
    void AlbumHide(SelectionPanelEnum panelEnum);
    // The visibility pass of the album's page or strip on that page.
    void AlbumChildrenScrollDragEvent(SelectionPanelEnum panelEnum);
    void AlbumShowAlone();
    bool IsShowing(SelectionPanelEnum panelEnum) const;

    // The activity calendar's layout: where day i of the reordered list
    // stands (anchored on the strip's left middle), and the strip's width
    // for a number of days.
    static glm::vec2 ActivityAlbumCellPosition(std::size_t index);
    static float ActivityAlbumContentWidth(std::size_t count);
    // A record overlaps the viewport on an axis when its minimum or maximum
    // edge lies within the viewport, both ends included.
    static bool Overlaps(float position, float extentMin, float extentMax, float viewMin, float viewMax);
    // "{0}" of the pattern set to "M.d-M.d": the start and the last day of
    // the range (its end is exclusive); the pattern itself when it has no {0}.
    static std::string DateLabel(std::string_view pattern, const engine::DateTime& start, const engine::DateTime& end);

    AlbumType albumType;
    std::string albumName;
    std::string albumFolderName;
    bool isNew = false;
    engine::DateTime newestDate;
    bool isImagesJsonLoaded = false;

    engine::Ref<engine::ui::ScrollRect> NormalPanel_Scroll_NormalAlbum;
    engine::Ref<engine::ui::ScrollRect> ThemesPanel_Scroll_Themes;
    engine::Ref<engine::ui::ScrollRect> DiscoverPanel_Scroll_Puzzles;
    engine::Ref<engine::ui::ScrollRect> DiscoverPanel_Scroll_Featured;

    Names List_TextureInfoName;
    Dict<TextureItem> Dict_TextureItem;
    Names List_NewestTextureInfoName;
    Dict<TextureItem> Dict_NewestTextureItem;
    Names List_HotTextureInfoName;
    Dict<TextureItem> Dict_HotTextureItem;
    Names List_ThemeItemName;
    Dict<ThemeItem> Dict_ThemeItem;
    Names List_PuzzleItemName;
    Dict<PuzzleItem> Dict_PuzzleItem;
    Names List_FeaturedAlbumTextureInfoName;
    Dict<TextureItem> Dict_FeaturedAlbumTextureItem;
    // Only an ActivityAlbum has the calendar.
    std::optional<Names> List_ActivityAlbumTextureInfoName;
    std::optional<Dict<TextureItem>> Dict_ActivityAlbumTextureItem;

    std::shared_ptr<PuzzleItem> ActivityPuzzleItem;
    engine::Ref<engine::GameObject> ActivityPuzzleNode;
    engine::Ref<engine::GameObject> ActivityPuzzleCard;
    bool isInitActivityPuzzleNode = false;
    engine::Ref<engine::GameObject> ActivityAlbumNode;
    engine::Ref<engine::ui::ScrollRect> Discover_Scroll_ActivityAlbum;
    bool isInitActivityAlbumTextureItem = false;

    bool isAlubmShow_Normal = false;
    bool isAlbumShow_DisCover = false;
    bool isAlbumShow_Themes = false;

private:
    void LayOutActivityAlbum();
    void PrepareActivityPuzzle();
    bool activityDateLabelFilled = false;
    bool puzzleDateLabelFilled = false;
};

}  // namespace huegarden
