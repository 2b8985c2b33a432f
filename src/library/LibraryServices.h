#pragma once
// What the library's tiles and pages ask of the app core: pictures, voxel
// models and photos from the catalog service, the player's saved works,
// the overlay filters and the click sound. The default answers from the
// live services (DataManager, the root object's saved-works store, the
// sound player); tests put a fake in its place.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Texture2D.h"
#include "src/core/catalog/ImageInfo.h"
#include "src/core/works/ISavedWorkData.h"

namespace tesselka {

using PictureHandler = std::function<void(bool success, std::shared_ptr<engine::Texture2D> texture)>;

class LibraryServices {
public:
    virtual ~LibraryServices() = default;

    // Answers once, perhaps before the call returns.
    virtual void GetImageAsset(const ImageInfo& picture, PictureHandler handler) = 0;
    // Caches the picture's voxel model ahead of its opening; no answer.
    virtual void CacheImageAsset3D(const ImageInfo& picture) = 0;
    virtual void GetPhotoAsset(const std::string& id, PictureHandler handler) = 0;

    virtual std::optional<std::string> LastSaveOfImageId(const std::string& imageId) = 0;
    // None when the record is missing or unreadable.
    virtual std::shared_ptr<ISavedWorkData> LoadById(const std::string& saveId) = 0;
    // The overlay filter at that place of the filter strip; none for the
    // empty entry or one that does not exist.
    virtual std::shared_ptr<engine::Texture2D> GetFilter(std::int32_t filterId) = 0;
    virtual void PlayClick() = 0;

    // The services in use: the fake a test set, else the live ones.
    static LibraryServices& Current();
    // Nothing puts the live services back.
    static void SetForTesting(LibraryServices* services);
};

}  // namespace tesselka
