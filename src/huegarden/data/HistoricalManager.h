#pragma once
// The saved progress of every HueGarden picture: per picture a JSON record
// in "Historical/Json/" and a half-size PNG in "Historical/Picture/" of the
// data folder, each named by the MD5 of "{data}/Historical/Json/{picture}"
// (or ".../Picture/...") as 32 lower-case hex digits. Both are replaced
// atomically; a record that does not read back counts as absent.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/runtime/Routine.h"
#include "src/huegarden/data/BaseManager.h"
#include "src/huegarden/data/HistoricalObject.h"

namespace huegarden {

class HistoricalManager : public BaseManager {
public:
    using BaseManager::BaseManager;
    using TextureCallback = std::function<void(std::shared_ptr<engine::Texture2D>)>;
    using TableCallback = std::function<void(const std::map<std::string, std::optional<std::string>>&)>;
    using ListCallback = std::function<void(const std::vector<HistoricalObject>&)>;

    static constexpr std::uintmax_t kMaxRecordBytes = 8ull * 1024 * 1024;

    void OnCreated() override {}
    void OnFirstFrame() override {}
    void OnFrame() override {}

    bool SaveHistoricalObject(std::string_view pictureName, std::string_view json);
    // Writes the texture at half its size (bilinear samples), as a PNG.
    bool SaveHistoricalColoring(std::string_view pictureName, const engine::Texture2D& texture);
    std::optional<HistoricalObject> LoadHistoricalObjectSync(std::string_view pictureName);
    void LoadHistoricalColoring(std::string pictureName, TextureCallback callback);
    engine::Routine LoadHistoricalColoringIEnumerator(std::string pictureName, TextureCallback callback);
    void LoadAlbumAllTextureItemHistoricalObject(std::vector<std::string> pictureNames, TableCallback callback);
    void LoadAllHistorical(ListCallback callback);
    void DeleteHistoricalObject(std::string_view pictureName);
    bool IsThereHistory(std::string_view pictureName) const;
    static std::string GetMd5String(std::string_view text);

    static std::filesystem::path JsonFolder();
    static std::filesystem::path PictureFolder();
    static std::filesystem::path JsonPath(std::string_view pictureName);
    static std::filesystem::path PicturePath(std::string_view pictureName);
    // The half-size picture: (w div 2) x (h div 2) bilinear samples at
    // (x / W, y / H). Null for a texture under 2 x 2 or unreadable.
    static std::shared_ptr<engine::Texture2D> HalfSize(const engine::Texture2D& texture);
    // A record's text mapped, or nothing (logged).
    static std::optional<HistoricalObject> ParseRecord(std::string_view json, const std::string& where);
};

}  // namespace huegarden
