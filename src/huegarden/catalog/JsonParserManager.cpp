/*
 * Turns catalog JSON into shared records of albums, banners, themes, puzzles and pictures, and
 * stores in them where their cells stand. A list parser hands its entries through ReadEntries to a
 * lambda that makes the record, files it by name and adds the name to an ordered list; the layout
 * helpers read positions off that list. ParseAlbumData has to run first, because picture parsing
 * looks up the Hot, Newest and activity albums among its results. Pictures also enter a registry
 * by name, from which the delayed newest order draws. A failure is logged and answered with false,
 * but records already added stay.
 */
#include "src/huegarden/catalog/JsonParserManager.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "src/huegarden/catalog/BannerItem.h"
#include "src/huegarden/catalog/CellPlacement.h"
#include "src/huegarden/catalog/PoolManager.h"
#include "src/huegarden/catalog/PuzzleItem.h"
#include "src/huegarden/catalog/TextureItem.h"
#include "src/huegarden/catalog/ThemeItem.h"
#include "src/huegarden/data/GlobalControl.h"
#include "src/huegarden/data/SafeCall.h"

namespace huegarden {
namespace {

using catalog::OpenList;
using catalog::ReadName;

// Gives the object that new themes and puzzles are handed as parent, or null while the scroll view
// has no content.
engine::GameObject* ContentObject(const engine::Ref<engine::ui::ScrollRect>& scroll) {
    engine::ui::RectTransform* content = Album::ContentOf(scroll);
    return content ? &content->gameObject() : nullptr;
}

void PutName(Album::Names& names, const std::string& name, bool first) {
    // Each new name goes before the earlier ones, so marked entries end up in reverse file order:
    // A new, B plain, C new gives C, A, B.
    if (first) {
        names.insert(names.begin(), name);
    } else {
        names.push_back(name);
    }
}

// Reads the entries of a list in file order: an entry's name first, so a
// known name skips the entry whole (the first entry of a name wins), then
// the rest of it; stops at the first entry that fails. False, with the
// reason in `error`, when the list or an entry failed.
template <class Known, class Read, class Add>
bool ReadEntries(const std::optional<nlohmann::json>& list, std::string& error, Known known, Read read, Add add) {
    if (!list) return false;
    for (std::size_t i = 0; i < list->size(); ++i) {
        auto name = ReadName((*list)[i], i, &error);
        if (!name) return false;
        // The test sees what `add` has stored so far, so it catches repeats within the file as
        // well as names from an earlier parse. A repeat with a broken body does not stop the list,
        // since its body is not read.
        if (known(*name)) continue;
        auto entry = read((*list)[i], i, &error);
        // Stopping here undoes nothing: entries before the failed one have already been added.
        if (!entry) return false;
        add(std::move(*entry));
    }
    return true;
}

// Places the cell of every listed record: record i of the name list at
// position(i), anchored at `anchor`; `store` keeps both positions in the
// record (the local one only when a cell could be placed).
template <class Item, class Position, class Store>
void LayOutCells(PoolManager* pools, const char* templatePath, engine::ui::RectTransform* content,
                 const Album::Names& names, const Album::Dict<Item>& items, glm::vec2 anchor, Position position,
                 Store store) {
    // Lives for this one pass; its destructor returns the borrowed cell on leaving the function.
    CellPlacer placer(pools, templatePath, content);
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto it = items.find(names[i]);
        // A name without a record is passed over but still uses up its index, so its place stays
        // empty and the later cells do not move up.
        if (it == items.end()) continue;
        const glm::vec2 anchored = position(i);
        store(*it->second, anchored, placer.Place(anchor, anchored));
    }
}

// A two-column album page: its cells and the content's height.
template <class Store>
void LayOutTwoColumns(PoolManager* pools, engine::ui::RectTransform* content, const Album::Names& names,
                      const Album::Dict<TextureItem>& items, Store store) {
    // Positions follow the name list while the height follows the record count, so both must hold
    // the same names for the page to end at its last row.
    LayOutCells(pools, TextureItem::kTemplatePath, content, names, items, TextureItem::normalAlbumAnchors,
                JsonParserManager::AlbumCellPosition, store);
    SetContentHeight(content, JsonParserManager::AlbumPageHeight(items.size()));
}

}  // namespace

JsonParserManager* JsonParserManager::Of(GlobalControl& control) {
    // Null when the control holds no parser or one of another class, so callers must test the
    // result.
    return dynamic_cast<JsonParserManager*>(control.jsonParserManager());
}

PoolManager* JsonParserManager::Pools() { return PoolManager::Of(globalControl); }

// The result is false in all cases, which lets a parser log and leave in one return statement.
bool JsonParserManager::Failed(const char* operation, const std::string& error) {
    engine::Log::Error(std::string("JsonParserManager.") + operation + ": " + error);
    return false;
}

// Fills rows from left to right: index 3 is column 1 of row 1, at (800, -770). This is the same
// grid as collection_page::PicturePosition.
glm::vec2 JsonParserManager::AlbumCellPosition(std::size_t i) {
    const auto column = static_cast<float>(i % 2);
    const auto row = static_cast<float>(i / 2);
    return {column * 520.0f + 280.0f, -(row * 520.0f + 250.0f)};
}

float JsonParserManager::AlbumPageHeight(std::size_t n) {
    // Counts full rows; a single picture left over adds its own 520. Five pictures give 1000 + 40
    // + 520 + 40 = 1600, and none gives 40.
    const auto rows = static_cast<float>(n / 2);
    return rows * 500.0f + rows * 20.0f + static_cast<float>(n % 2) * 520.0f + 40.0f;
}

bool JsonParserManager::ParseAlbumData(std::string_view json) {
    std::string error;
    auto& albums = globalControl.GetAlbumDict();
    const bool albumsRead = ReadEntries(
        OpenList(json, "AlbumCategory", &error), error, [&albums](const std::string& name) { return albums.contains(name); },
        catalog::ReadAlbumEntry, [&albums](catalog::AlbumEntry e) {
            // Parsing again keeps the existing Album object of a known name, together with the
            // pictures and scroll views it has gained, even if the file's values have changed.
            albums.emplace(e.name, std::make_shared<Album>(e.albumType, e.name, e.folder, e.isNew, e.newestDate));
        });
    // A failed album list ends the call before the banners are looked at; the albums read up to
    // then remain.
    if (!albumsRead) return Failed("ParseAlbumData", "AlbumCategory: " + error);
    auto& banners = globalControl.GetBannerItemDict();
    const bool bannersRead = ReadEntries(
        OpenList(json, "BannerCategory", &error), error,
        [&banners](const std::string& name) { return banners.contains(name); }, catalog::ReadBannerEntry,
        [&banners](catalog::BannerEntry e) {
            banners.emplace(e.name, std::make_shared<BannerItem>(e.name, e.folder, e.picture, e.jumpType, e.albumName,
                                                                 e.textureInfoName, e.themeName));
        });
    if (!bannersRead) return Failed("ParseAlbumData", "BannerCategory: " + error);
    return true;
}

// A kind that is not in the dictionary stays null, so callers test each member. If several albums
// share a kind, the last one met in the dictionary's order is taken.
JsonParserManager::SpecialAlbums JsonParserManager::FindSpecialAlbums() {
    SpecialAlbums found;
    for (const auto& [name, album] : globalControl.GetAlbumDict()) {
        if (!album) continue;
        if (album->albumType == AlbumType::Hot) found.hot = album;
        if (album->albumType == AlbumType::Newest) found.newest = album;
        if (album->albumType == AlbumType::ActivityAlbum) found.activity = album;
    }
    return found;
}

// Links records that show the same picture in different collections. With A and B present, adding
// C gives A to C, B to C and C to B; a record alone under its name gets no link here.
void JsonParserManager::RegisterTextureItem(const std::shared_ptr<TextureItem>& item) {
    auto& list = globalControl.GetAllTextureItem()[item->textureInfoName];
    list.push_back(item);
    // Every record of the name learns the new one; the new one ends linked
    // to the record registered just before it.
    for (const auto& other : list) {
        if (other == item || !other) continue;
        other->SameNameTextureItem = item;
        item->SameNameTextureItem = other;
    }
}

// A picture can stand on its own album's page, the Newest page and the Hot page at once, with a
// different index on each. Each of the three layouts therefore writes its own pair of position
// fields.
void JsonParserManager::LayOutAlbumPage(Album& album) {
    LayOutTwoColumns(Pools(), Album::ContentOf(album.NormalPanel_Scroll_NormalAlbum), album.List_TextureInfoName,
                     album.Dict_TextureItem, [](TextureItem& item, glm::vec2 anchored, std::optional<glm::vec3> local) {
                         item.NormalAlbumAnchoredPosition = anchored;
                         // Without a cell the local position keeps its former value, while the
                         // anchored one is updated in any case.
                         if (local) item.NormalAlbumLocalPosition = *local;
                     });
}

// Reads the Newest lists but uses the album's ordinary scroll view, as the Hot page does.
void JsonParserManager::LayOutNewestPage(Album& newest) {
    LayOutTwoColumns(Pools(), Album::ContentOf(newest.NormalPanel_Scroll_NormalAlbum), newest.List_NewestTextureInfoName,
                     newest.Dict_NewestTextureItem,
                     [](TextureItem& item, glm::vec2 anchored, std::optional<glm::vec3> local) {
                         item.NewestAlbumAnchoredPosition = anchored;
                         if (local) item.NewestAlbumLocalPosition = *local;
                     });
}

void JsonParserManager::LayOutHotPage(Album& hot) {
    LayOutTwoColumns(Pools(), Album::ContentOf(hot.NormalPanel_Scroll_NormalAlbum), hot.List_HotTextureInfoName,
                     hot.Dict_HotTextureItem, [](TextureItem& item, glm::vec2 anchored, std::optional<glm::vec3> local) {
                         item.HotAlbumAnchoredPosition = anchored;
                         if (local) item.HotAlbumLocalPosition = *local;
                     });
}

bool JsonParserManager::ParseImagesData(std::string_view json, const std::shared_ptr<Album>& album) {
    if (!album) return Failed("ParseImagesData", "no album");
    // Looked up once for the whole file; the shared pointers keep the three albums alive during
    // the call.
    const SpecialAlbums special = FindSpecialAlbums();
    std::string error;
    auto add = [&](const catalog::PictureEntry& e) {
        // True for a picture dated on or after the Newest album's own date. It can only be true
        // when that album exists, and the insertion further down relies on this instead of testing
        // the pointer again.
        const bool isNewest = e.newestDate && special.newest && special.newest->newestDate <= *e.newestDate;
        auto item = std::make_shared<TextureItem>(album->albumName, album->albumFolderName, e.name, e.isLock, e.price,
                                                  e.isNew, e.isPureVector, e.isColorful, isNewest, e.isHot,
                                                  e.eventDate, e.currentDate);
        item->SetThisAlbum(album.get());
        // Done before the calendar branch, so a calendar picture can be found by name even when
        // there is no activity album to hold it.
        RegisterTextureItem(item);

        if (item->IsActivityTextureItem) {
            // A day of the calendar, kept in date order; never on its own album's page.
            Album* activity = special.activity.get();
            // Only the dictionary is tested, so the name list must exist whenever the dictionary
            // does.
            if (activity && activity->Dict_ActivityAlbumTextureItem &&
                !activity->Dict_ActivityAlbumTextureItem->contains(e.name)) {
                auto& days = *activity->Dict_ActivityAlbumTextureItem;
                auto& names = *activity->List_ActivityAlbumTextureInfoName;
                days.emplace(e.name, item);
                // Finds the first day later than the new one, so equal dates keep the order in
                // which they arrived: among days 1, 3, 3, 5 another 3 goes to index 3. The search
                // needs the list to be sorted already, which inserting at its result preserves.
                auto at = std::upper_bound(names.begin(), names.end(), item->currentDate,
                                           [&days](const engine::DateTime& date, const std::string& other) {
                                               auto it = days.find(other);
                                               return it != days.end() && date < it->second->currentDate;
                                           });
                names.insert(at, e.name);
            }
            return;
        }
        album->Dict_TextureItem.emplace(e.name, item);
        // On its own page a new picture goes to the front, whereas the Newest and Hot lists below
        // append in order of arrival.
        PutName(album->List_TextureInfoName, e.name, e.isNew);
        // The name may have come from another album already. The first record then stays on the
        // page, and the list does not get the name twice.
        if (isNewest && !special.newest->Dict_NewestTextureItem.contains(e.name)) {
            special.newest->Dict_NewestTextureItem.emplace(e.name, item);
            special.newest->List_NewestTextureInfoName.push_back(e.name);
        }
        if (item->IsHotTextureItem && special.hot && !special.hot->Dict_HotTextureItem.contains(e.name)) {
            special.hot->Dict_HotTextureItem.emplace(e.name, item);
            special.hot->List_HotTextureInfoName.push_back(e.name);
        }
    };
    const bool ok = ReadEntries(
        OpenList(json, "TextureItems", &error), error,
        [&album](const std::string& name) { return album->Dict_TextureItem.contains(name); },
        catalog::ReadAlbumPictureEntry, add);
    // Laid out whether or not the whole file was read: what was registered shows.
    LayOutAlbumPage(*album);
    // These two pages gather pictures from several albums, so they are laid out in full again
    // after each album's file.
    if (special.newest) LayOutNewestPage(*special.newest);
    if (special.hot) LayOutHotPage(*special.hot);
    return ok ? true : Failed("ParseImagesData", album->albumName + ": " + error);
}

bool JsonParserManager::ParseNewestImagesData(std::string_view json, const std::shared_ptr<Album>& album) {
    if (!album) return Failed("ParseNewestImagesData", "no album");
    std::string error;
    std::vector<catalog::NewestOrderEntry> entries;
    // No name counts as known here, so a name listed twice yields two entries, and the later one
    // moves the picture again.
    const bool ok = ReadEntries(
        OpenList(json, "TextureItems", &error), error, [](const std::string&) { return false; },
        catalog::ReadNewestOrderEntry, [&entries](catalog::NewestOrderEntry e) { entries.push_back(std::move(e)); });
    // Started even after a failed read, with the entries that came before the failure. The
    // returned value speaks of the reading alone, as the order is applied in a later frame.
    globalControl.StartRoutine(ApplyNewestOrder(std::move(entries), album));
    return ok ? true : Failed("ParseNewestImagesData", error);
}

// Both parameters are taken by value because the routine outlives the call that starts it;
// references would dangle after the first wait.
engine::Routine JsonParserManager::ApplyNewestOrder(std::vector<catalog::NewestOrderEntry> entries,
                                                    std::shared_ptr<Album> album) {
    co_await engine::NextFrame{};
    // The albums are copied out first, so no iterator into the dictionary is held across a wait.
    // Albums added during the waiting are not waited for.
    std::vector<std::shared_ptr<Album>> normals;
    for (const auto& [name, other] : globalControl.GetAlbumDict())
        if (other && other->albumType == AlbumType::Normal) normals.push_back(other);
    // Pictures of an album that is still loading would be missing from the registry. There is no
    // time limit, so the order is applied only once each of these albums has its flag set.
    for (const auto& normal : normals)
        while (!normal->isImagesJsonLoaded) co_await engine::NextFrame{};

    auto& names = album->List_NewestTextureInfoName;
    auto& items = album->Dict_NewestTextureItem;
    const auto& all = globalControl.GetAllTextureItem();
    for (const auto& e : entries) {
        // Worked out at the moment of insertion, against the list as the earlier entries left it.
        // A negative index means the front and one past the end means the end.
        const auto at = [&names, &e] {
            const auto k = static_cast<std::size_t>(std::max<std::int32_t>(e.insertIndex, 0));
            return names.begin() + static_cast<std::ptrdiff_t>(std::min(k, names.size()));
        };
        if (auto it = std::find(names.begin(), names.end(), e.name); it != names.end()) {
            // Removed first, so the index counts the list without the picture: moving B to 2 in A,
            // B, C, D gives A, C, B, D.
            names.erase(it);
            names.insert(at(), e.name);
            if (auto item = items.find(e.name); item != items.end()) item->second->IsShowHot = e.isShowHot;
        } else if (auto known = all.find(e.name); known != all.end() && !known->second.empty() && known->second.front()) {
            // A picture not yet on the page is brought in through its first registered record.
            // That object is shared with its own collection, so the flag set here shows there too.
            // A name the registry lacks is dropped.
            const auto& item = known->second.front();
            item->IsShowHot = e.isShowHot;
            items[e.name] = item;
            names.insert(at(), e.name);
        }
    }
    // Runs before the cells are hidden, so cells drawn afresh find the new positions.
    LayOutNewestPage(*album);
    // Shown cells go back so the page draws again in the new order.
    for (const auto& [name, item] : items) item->NewestAlbumTextureItemHide();
}

bool JsonParserManager::ParseThemesData(std::string_view json, const std::shared_ptr<Album>& album) {
    if (!album) return Failed("ParseThemesData", "no album");
    std::string error;
    engine::GameObject* parent = ContentObject(album->ThemesPanel_Scroll_Themes);
    const bool ok = ReadEntries(
        OpenList(json, "Themes", &error), error,
        [&album](const std::string& name) { return album->Dict_ThemeItem.contains(name); }, catalog::ReadThemeEntry,
        [&](const catalog::ThemeEntry& e) {
            auto theme = std::make_shared<ThemeItem>(album->albumName, album->albumFolderName, e.name, e.folder,
                                                     e.bannerName, e.price, parent);
            theme->SetOnlineUserData(e.cardinality, e.increment0, e.increment1, e.increment2, e.updateTime);
            album->Dict_ThemeItem.emplace(e.name, theme);
            album->List_ThemeItemName.push_back(e.name);
        });
    // Laid out whether or not the whole file was read.
    engine::ui::RectTransform* content = Album::ContentOf(album->ThemesPanel_Scroll_Themes);
    // Rows stand 453 apart, the 433 of a row and a gap of 20: the first at y -236, the second at
    // -689.
    LayOutCells(Pools(), ThemeItem::kTemplatePath, content, album->List_ThemeItemName, album->Dict_ThemeItem,
                ThemeItem::themeanchors,
                [](std::size_t i) { return glm::vec2{540.0f, -453.0f * static_cast<float>(i) - 236.0f}; },
                [](ThemeItem& theme, glm::vec2 anchored, std::optional<glm::vec3> local) {
                    // The setter takes both positions, so without a cell the theme's present local
                    // position is passed back unchanged.
                    theme.SetThemePosition(anchored, local.value_or(theme.ThemeLocalPosition));
                });
    const auto n = static_cast<float>(album->Dict_ThemeItem.size());
    // Three themes give 1299 + 60 + 20 = 1379; an empty list leaves 20.
    SetContentHeight(content, 433.0f * n + 20.0f * n + 20.0f);
    return ok ? true : Failed("ParseThemesData", error);
}

bool JsonParserManager::ParseThemesImagesData(std::string_view json, const std::shared_ptr<ThemeItem>& themeItem) {
    if (!themeItem) return Failed("ParseThemesImagesData", "no theme");
    std::string error;
    const bool ok = ReadEntries(
        OpenList(json, "TextureItems", &error), error,
        [&themeItem](const std::string& name) { return themeItem->Dict_TextureItem.contains(name); },
        catalog::ReadListPictureEntry, [&](const catalog::PictureEntry& e) {
            // The folder passed is the album's and the theme's joined by a slash, since a theme's
            // pictures lie one level deeper than an album's. The entry's dates and hot mark are
            // not passed on.
            auto item = std::make_shared<TextureItem>(themeItem->albumName,
                                                      themeItem->albumFolderName + "/" + themeItem->themeFolderName,
                                                      e.name, e.isLock, e.price, e.isNew, e.isPureVector, e.isColorful);
            item->SetThisTheme(themeItem.get());
            RegisterTextureItem(item);
            themeItem->Dict_TextureItem.emplace(e.name, item);
            // Fixes the order of the theme's pictures only; no positions are computed in this
            // method.
            PutName(themeItem->List_TextureInfoName, e.name, e.isNew);
        });
    return ok ? true : Failed("ParseThemesImagesData", themeItem->themeName + ": " + error);
}

bool JsonParserManager::ParsePuzzlesData(std::string_view json, const std::shared_ptr<Album>& album) {
    if (!album) return Failed("ParsePuzzlesData", "no album");
    std::string error;
    engine::GameObject* parent = ContentObject(album->DiscoverPanel_Scroll_Puzzles);
    const bool ok = ReadEntries(
        OpenList(json, "Puzzles", &error), error,
        [&album](const std::string& name) { return album->Dict_PuzzleItem.contains(name); }, catalog::ReadPuzzleEntry,
        [&](const catalog::PuzzleEntry& e) {
            auto puzzle = std::make_shared<PuzzleItem>(album->albumName, album->albumFolderName, e.name, e.folder,
                                                       e.completionDiagramName, e.eventDate, parent);
            // Only the first activity puzzle gets the section of its own.
            if (!album->ActivityPuzzleItem && puzzle->IsActivityPuzzle) {
                album->ActivityPuzzleItem = puzzle;
                return;
            }
            album->Dict_PuzzleItem.emplace(e.name, puzzle);
            album->List_PuzzleItemName.push_back(e.name);
        });
    engine::ui::RectTransform* content = Album::ContentOf(album->DiscoverPanel_Scroll_Puzzles);
    // A single row running to the right with a pitch of 945: the first puzzle at x 492.5, the
    // second at 1437.5.
    LayOutCells(Pools(), PuzzleItem::kTemplatePath, content, album->List_PuzzleItemName, album->Dict_PuzzleItem,
                PuzzleItem::puzzleAnchors, [](std::size_t i) { return glm::vec2{945.0f * static_cast<float>(i) + 492.5f, 0.0f}; },
                [](PuzzleItem& puzzle, glm::vec2 anchored, std::optional<glm::vec3> local) {
                    puzzle.PuzzleAnchoredPosition = anchored;
                    if (local) puzzle.PuzzleLocalPosition = *local;
                });
    const auto n = static_cast<float>(album->Dict_PuzzleItem.size());
    // Two puzzles give 1850 + 40 + 40 = 1930.
    SetContentWidth(content, 925.0f * n + 20.0f * n + 40.0f);
    return ok ? true : Failed("ParsePuzzlesData", error);
}

bool JsonParserManager::ParsePuzzlesImagesData(std::string_view json, const std::shared_ptr<PuzzleItem>& puzzleItem) {
    if (!puzzleItem) return Failed("ParsePuzzlesImagesData", "no puzzle");
    std::string error;
    const bool ok = ReadEntries(
        OpenList(json, "TextureItems", &error), error,
        [&puzzleItem](const std::string& name) { return puzzleItem->Dict_PuzzleTextureItem.contains(name); },
        catalog::ReadListPictureEntry, [&](const catalog::PictureEntry& e) {
            auto item = std::make_shared<TextureItem>(puzzleItem->albumName,
                                                      puzzleItem->albumFolderName + "/" + puzzleItem->puzzleFolderName,
                                                      e.name, e.isLock, e.price, e.isNew, e.isPureVector, e.isColorful);
            // Ties the picture to its puzzle before it is registered, as the album and theme
            // parsers do with their owners.
            item->SetThisPuzzle(puzzleItem.get());
            RegisterTextureItem(item);
            puzzleItem->Dict_PuzzleTextureItem.emplace(e.name, item);
            // Tile i of the list is tile i of the card: file order, whatever "isNew" says.
            puzzleItem->List_PuzzleTextureInfoName.push_back(e.name);
        });
    return ok ? true : Failed("ParsePuzzlesImagesData", puzzleItem->puzzleName + ": " + error);
}

bool JsonParserManager::ParseFeaturedImagesData(std::string_view json, const std::shared_ptr<Album>& album) {
    if (!album) return Failed("ParseFeaturedImagesData", "no album");
    std::string error;
    const bool ok = ReadEntries(
        OpenList(json, "TextureItems", &error), error,
        [&album](const std::string& name) { return album->Dict_FeaturedAlbumTextureItem.contains(name); },
        catalog::ReadListPictureEntry, [&](const catalog::PictureEntry& e) {
            // Unlike the other picture parsers, this one sets no owning album, theme or puzzle on
            // the record; it carries just the album's name and folder.
            auto item = std::make_shared<TextureItem>(album->albumName, album->albumFolderName, e.name, e.isLock, e.price,
                                                      e.isNew, e.isPureVector, e.isColorful);
            RegisterTextureItem(item);
            album->Dict_FeaturedAlbumTextureItem.emplace(e.name, item);
            PutName(album->List_FeaturedAlbumTextureInfoName, e.name, e.isNew);
        });
    engine::ui::RectTransform* content = Album::ContentOf(album->DiscoverPanel_Scroll_Featured);
    // One row with a pitch of 480, starting at x 270, so the third picture stands at 1230.
    LayOutCells(Pools(), TextureItem::kTemplatePath, content, album->List_FeaturedAlbumTextureInfoName,
                album->Dict_FeaturedAlbumTextureItem, TextureItem::featuredAlbumAnchors,
                [](std::size_t i) { return glm::vec2{480.0f * static_cast<float>(i) + 270.0f, 0.0f}; },
                [](TextureItem& item, glm::vec2 anchored, std::optional<glm::vec3> local) {
                    item.FeaturedAlbumAnchoredPosition = anchored;
                    if (local) item.FeaturedAlbumLocalPosition = *local;
                });
    // Three pictures make the content 1500 wide.
    SetContentWidth(content, 480.0f * static_cast<float>(album->Dict_FeaturedAlbumTextureItem.size()) + 60.0f);
    return ok ? true : Failed("ParseFeaturedImagesData", error);
}

// Passes the text on to the global control, so the delayed variant below gives the same result as
// a direct call.
std::optional<TextureInfo> JsonParserManager::ParseTextureInfo(std::string_view json) {
    return globalControl.ParseTextureInfo(json);
}

void JsonParserManager::ParseTextureInfoAsyn(std::string json, TextureInfoCallback callback) {
    // Text and callback are moved into the routine, which needs them after this call has returned.
    globalControl.StartRoutine(ParseTextureInfoNextFrame(std::move(json), std::move(callback)));
}

engine::Routine JsonParserManager::ParseTextureInfoNextFrame(std::string json, TextureInfoCallback callback) {
    // The wait comes before the parsing, so the callback does not run inside the call that asked
    // for it.
    co_await engine::NextFrame{};
    // The callback receives the optional as it is, so it has to handle an empty result from text
    // that could not be parsed.
    SafeCall("JsonParserManager", "ParseTextureInfoAsyn", callback, ParseTextureInfo(json));
}

std::optional<HistoricalObject> JsonParserManager::ParseHistoricalObject(std::string_view json) {
    return globalControl.ParseHistoricalObject(json);
}

}  // namespace huegarden
