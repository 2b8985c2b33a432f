#pragma once
// What the library's tiles, pages and menu ask of the app core: the
// catalog, pictures, voxel models and photos from the catalog service, the
// player's saved works, the overlay filters, the click sound, the
// network, the interstitial gate, the action sheet and the no-internet
// dialog, and the way into the workbooks. The default answers from the
// live services (DataManager, the root object and its saved-works store,
// the sound player, the ads gate, the shared panels); tests put a fake in
// its place.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "src/core/catalog/ImageInfo.h"
#include "src/core/catalog/ImageOpenType.h"
#include "src/core/catalog/ImagesInfo.h"
#include "src/core/catalog/PhotoInfo.h"
#include "src/core/services/MainMenuPage.h"
#include "src/core/works/ISavedWorkData.h"
#include "src/ui/ActionSheetResult.h"

namespace tesselka {

using PictureHandler = std::function<void(bool success, std::shared_ptr<engine::Texture2D> texture)>;
using CatalogHandler = std::function<void(std::shared_ptr<ImagesInfo> catalog)>;
using SheetHandler = std::function<void(ActionSheetResult result)>;
using ConfirmHandler = std::function<void(bool confirmed)>;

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

    // What the menu and the opening of pictures ask besides. A stand-in
    // that serves only tiles (a benchmark) keeps these defaults: no
    // catalog, the network up, no copies or works, nothing shown or opened.
    //
    // The catalog, perhaps at once; again whenever a changed one arrives.
    virtual void GetImages(bool force, CatalogHandler handler) {}
    virtual bool InternetAvailable() { return true; }
    // The picture's file is in the download folder.
    virtual bool CheckLocalAsset(const ImageInfo& picture) { return false; }
    virtual std::shared_ptr<ISavedWorkData> Load(const std::string& path) { return nullptr; }
    virtual void ShowNoInternetDialog() {}
    // "continue", "new", "cancel"; the handler runs once with the choice.
    virtual void ShowImagePreviewActionSheet(SheetHandler handler) {}
    // Asks for an interstitial in the name of the active scene.
    virtual void ShowIntl() {}
    virtual void SendEvent(const std::string& name, const std::string& value) {}
    virtual void StartWorkbook(std::shared_ptr<ImageInfo> picture, ImageOpenType openType, MainMenuPage page,
                               std::function<void()> badHandler) {}
    virtual void StartWorkbook(std::shared_ptr<ISavedWorkData> work, ImageOpenType openType,
                               std::function<void()> badHandler) {}
    // The library's back action at the bottom of the chain: the host leaves.
    virtual void Minimize() {}
    // The catalog service exists (the daily picture waits for it).
    virtual bool CatalogServiceReady() { return true; }

    // What the my works and photos pages ask besides: the saved works
    // (newest first) and the photo list (oldest first), deleting either,
    // and their sheets and the delete dialog.
    virtual std::vector<std::string> GetSaves() { return {}; }
    virtual PhotoList GetPhotos() { return {}; }
    virtual void Delete(const std::string& saveId) {}
    virtual void DeletePhoto(const std::string& photoId) {}
    // "continue", "new", "delete", "cancel".
    virtual void ShowSavedWorkActionSheet(SheetHandler handler) {}
    // "new", "delete", "cancel".
    virtual void ShowEmptyPhotoActionSheet(SheetHandler handler) {}
    // True for "delete", false for "cancel".
    virtual void ShowDeleteDialog(ConfirmHandler handler) {}

    // The services in use: the fake a test set, else the live ones.
    static LibraryServices& Current();
    // Nothing puts the live services back.
    static void SetForTesting(LibraryServices* services);
};

}  // namespace tesselka
