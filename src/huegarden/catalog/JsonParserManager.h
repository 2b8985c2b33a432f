#pragma once
// The catalog reader: turns each catalog file into records (albums,
// banners, pictures, themes, puzzles), registers them in the registry or in
// their parent record, and, for the lists shown as scrolling pages, works
// out where every cell stands and how large the page is, so the pages can
// later make cells only where the viewport is.
//
// Every parse operation answers false (logged) when the file fails: not
// JSON, no root key, or an entry with a missing or wrong value. What was
// registered before the bad entry stays, the rest of the file is not read,
// and the lists' pages are still laid out from what was read, so a caller
// can go on as after a successful parse.

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/runtime/Routine.h"
#include "src/huegarden/catalog/Album.h"
#include "src/huegarden/catalog/CatalogFiles.h"
#include "src/huegarden/data/BaseManager.h"
#include "src/huegarden/data/HistoricalObject.h"
#include "src/huegarden/data/TextureInfo.h"

namespace huegarden {

class PoolManager;
class PuzzleItem;
class ThemeItem;

class JsonParserManager : public BaseManager {
public:
    using BaseManager::BaseManager;
    // The reader of the root object, or none.
    static JsonParserManager* Of(GlobalControl& control);

    bool ParseAlbumData(std::string_view json);
    bool ParseImagesData(std::string_view json, const std::shared_ptr<Album>& album);
    // Reads the order at once and applies it one frame later, on the root
    // object, once every Normal album has its pictures; false when the file
    // fails (the entries before the bad one are still applied).
    bool ParseNewestImagesData(std::string_view json, const std::shared_ptr<Album>& album);
    bool ParseThemesData(std::string_view json, const std::shared_ptr<Album>& album);
    bool ParseThemesImagesData(std::string_view json, const std::shared_ptr<ThemeItem>& themeItem);
    bool ParsePuzzlesData(std::string_view json, const std::shared_ptr<Album>& album);
    bool ParsePuzzlesImagesData(std::string_view json, const std::shared_ptr<PuzzleItem>& puzzleItem);
    bool ParseFeaturedImagesData(std::string_view json, const std::shared_ptr<Album>& album);

    std::optional<TextureInfo> ParseTextureInfo(std::string_view json);
    // The same one frame later, on the root object (nothing when it does not map).
    using TextureInfoCallback = std::function<void(std::optional<TextureInfo> textureInfo)>;
    void ParseTextureInfoAsyn(std::string json, TextureInfoCallback callback);
    std::optional<HistoricalObject> ParseHistoricalObject(std::string_view json);

    // The album pages' layout: cell i of a two-column page, and the page's height for n cells.
    static glm::vec2 AlbumCellPosition(std::size_t i);
    static float AlbumPageHeight(std::size_t n);

private:
    struct SpecialAlbums {
        std::shared_ptr<Album> hot, newest, activity;
    };
    SpecialAlbums FindSpecialAlbums();
    // Adds the item to the all-pictures map and links it with the others of its name.
    void RegisterTextureItem(const std::shared_ptr<TextureItem>& item);
    void LayOutAlbumPage(Album& album);
    void LayOutNewestPage(Album& newest);
    void LayOutHotPage(Album& hot);
    engine::Routine ParseTextureInfoNextFrame(std::string json, TextureInfoCallback callback);
    engine::Routine ApplyNewestOrder(std::vector<catalog::NewestOrderEntry> entries, std::shared_ptr<Album> album);
    PoolManager* Pools();
    bool Failed(const char* operation, const std::string& error);
};

}  // namespace huegarden
