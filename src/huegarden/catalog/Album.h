#pragma once
// One album of the HueGarden catalog as the album configuration names it:
// a list of pictures, themes or puzzles, with the pages of the catalog
// screen that show it. Special albums by kind: the Newest and Hot pages,
// the Themes list, the Puzzles strip with its activity puzzle, the activity
// calendar and the featured strips. Each name list keeps the display order;
// its dictionary holds the records by name. The catalog reader fills them
// and computes where each record's cell stands.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/DateTime.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "engine/ui/ScrollRect.h"
#include "src/huegarden/catalog/CatalogTypes.h"

namespace huegarden {

class PuzzleItem;
class TextureItem;
class ThemeItem;

class Album {
public:
    template <class T>
    using Dict = std::map<std::string, std::shared_ptr<T>>;
    using Names = std::vector<std::string>;

    Album(AlbumType albumType, std::string albumName, std::string albumFolderName, bool isnew,
          engine::DateTime newestDate);

    // The page content of a scroll view, or none.
    static engine::ui::RectTransform* ContentOf(const engine::Ref<engine::ui::ScrollRect>& scroll);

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
};

}  // namespace huegarden
