/*
 * Forwards the library's requests to the application's singletons and static wrappers.
 * LiveServices keeps no state and looks a singleton up anew at each call, so one that appears or
 * goes away later is noticed. When one is absent, the call gives an empty result, a log entry or
 * nothing, depending on the method. Current picks between this implementation and the one set for
 * testing, so callers should ask it each time instead of keeping the reference.
 */
#include "src/library/LibraryServices.h"

#include "engine/host/Analytics.h"
#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "src/core/content/DataManager.h"
#include "src/core/content/InternetConnection.h"
#include "src/core/device/SystemToolsWrapper.h"
#include "src/core/root/AdsManager.h"
#include "src/core/root/FilterManager.h"
#include "src/core/root/MainManager.h"
#include "src/core/services/AudioManager.h"
#include "src/core/works/SavedWorksList.h"
#include "src/ui/ActionSheetWrapper.h"
#include "src/ui/DialogToolWrapper.h"

namespace tesselka {
namespace {

class LiveServices final : public LibraryServices {
public:
    void GetImageAsset(const ImageInfo& picture, PictureHandler handler) override {
        if (DataManager* data = DataManager::Instance()) {
            data->GetImageAsset(picture, std::move(handler));
            return;
        }
        engine::Log::Warning("Library: no catalog service to load " + picture.ToString() + " from");
        // Answers even without a service, so that the caller does not wait for ever; ImagePreview,
        // for one, clears its loading flag on this answer. The handler then runs before this
        // method returns.
        if (handler) handler(false, nullptr);
    }
    void CacheImageAsset3D(const ImageInfo& picture) override {
        // No handler is passed, since the caller wants the asset cached and takes no answer.
        if (DataManager* data = DataManager::Instance()) data->GetImageAsset3D<CashImage3D>(picture, nullptr);
    }
    void GetPhotoAsset(const std::string& id, PictureHandler handler) override {
        if (DataManager* data = DataManager::Instance()) {
            data->GetPhotoAsset(id, std::move(handler));
            return;
        }
        engine::Log::Warning("Library: no catalog service to load the photo " + id + " from");
        if (handler) handler(false, nullptr);
    }
    std::optional<std::string> LastSaveOfImageId(const std::string& imageId) override {
        SavedWorksList* store = Store();
        // An absent store looks the same to the caller as a picture that was never started.
        return store ? store->LastSaveOfImageId(imageId) : std::nullopt;
    }
    std::shared_ptr<ISavedWorkData> LoadById(const std::string& saveId) override {
        SavedWorksList* store = Store();
        return store ? store->LoadById(saveId) : nullptr;
    }
    // Without a filter list on the root object no work shows a filter.
    std::shared_ptr<engine::Texture2D> GetFilter(std::int32_t filterId) override {
        // Either step may give null, the root object or its filter list, and both end in no
        // texture.
        MainManager* root = MainManager::Instance();
        FilterManager* filters = root ? root->GetFilterManager() : nullptr;
        return filters ? filters->GetFilter(filterId) : nullptr;
    }
    void PlayClick() override {
        // Without an audio manager the click is silent, so callers need no check of their own.
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayClick();
    }

    void GetImages(bool force, CatalogHandler handler) override {
        // Unlike GetImageAsset, this does not call the handler when there is no catalog service;
        // CatalogServiceReady lets a caller find that out first.
        if (DataManager* data = DataManager::Instance()) {
            data->GetImages(force, std::move(handler));
            return;
        }
        engine::Log::Warning("Library: no catalog service to ask for the catalog");
    }
    bool InternetAvailable() override { return InternetConnection::IsAvailable(); }
    bool CheckLocalAsset(const ImageInfo& picture) override {
        DataManager* data = DataManager::Instance();
        // Without a catalog service the picture counts as not stored locally.
        return data && data->CheckLocalAsset(picture);
    }
    std::shared_ptr<ISavedWorkData> Load(const std::string& path) override {
        SavedWorksList* store = Store();
        return store ? store->Load(path) : nullptr;
    }
    void ShowNoInternetDialog() override { DialogToolWrapper::ShowNoInternetDialog(); }
    void ShowImagePreviewActionSheet(SheetHandler handler) override {
        ActionSheetWrapper::ShowImagePreviewActionSheet(std::move(handler));
    }
    // The scene's name is read at the moment of the call, so it is that of the scene then active.
    void ShowIntl() override { AdsManager::ShowIntl(engine::Runtime::Current().Scenes().ActiveSceneName(), false); }
    void SendEvent(const std::string& name, const std::string& value) override {
        engine::host::Analytics::Event(name, value);
    }
    void StartWorkbook(std::shared_ptr<ImageInfo> picture, ImageOpenType openType, MainMenuPage page,
                       std::function<void()> badHandler) override {
        // The picture, the page and the handler go to the root object, which does the opening;
        // without one, the request ends with the log entry below.
        if (MainManager* root = MainManager::Instance()) {
            root->StartWorkbook(std::move(picture), openType, page, std::move(badHandler));
            return;
        }
        engine::Log::Error("Library: no root object to open a picture with");
    }
    void StartWorkbook(std::shared_ptr<ISavedWorkData> work, ImageOpenType openType,
                       std::function<void()> badHandler) override {
        if (MainManager* root = MainManager::Instance()) {
            root->StartWorkbook(std::move(work), openType, std::move(badHandler));
            return;
        }
        engine::Log::Error("Library: no root object to continue a work with");
    }
    void Minimize() override { SystemToolsWrapper::Minimize(); }
    // Tells only that the service object exists, not that a catalog has been loaded.
    bool CatalogServiceReady() override { return DataManager::Instance() != nullptr; }

    std::vector<std::string> GetSaves() override {
        SavedWorksList* store = Store();
        // An empty list can mean no saves or no store; the two are not told apart here.
        return store ? store->GetSaves() : std::vector<std::string>();
    }
    PhotoList GetPhotos() override {
        SavedWorksList* store = Store();
        return store ? store->GetPhotos() : PhotoList();
    }
    void Delete(const std::string& saveId) override {
        // Without a store there is nothing to delete, and the call does nothing.
        if (SavedWorksList* store = Store()) store->Delete(saveId);
    }
    void DeletePhoto(const std::string& photoId) override {
        SavedWorksList* store = Store();
        if (!store) return;
        // The store deletes from the list it loaded last; load it first so
        // a delete never writes back a list that was never read.
        store->GetPhotos();
        store->DeletePhoto(photoId);
    }
    void ShowSavedWorkActionSheet(SheetHandler handler) override {
        ActionSheetWrapper::ShowSavedWorkActionSheet(std::move(handler));
    }
    void ShowEmptyPhotoActionSheet(SheetHandler handler) override {
        ActionSheetWrapper::ShowEmptyPhotoActionSheet(std::move(handler));
    }
    void ShowDeleteDialog(ConfirmHandler handler) override { DialogToolWrapper::ShowDeleteDialog(std::move(handler)); }

private:
    // Null when there is no root object or when the root has no works list, so each caller tests
    // the result before using it.
    static SavedWorksList* Store() {
        MainManager* root = MainManager::Instance();
        return root ? root->GetSavedWorksList() : nullptr;
    }
};

// Not owned: whoever sets it keeps the object alive for as long as it is set here.
LibraryServices* g_testing = nullptr;

}  // namespace

LibraryServices& LibraryServices::Current() {
    // Made at the first call and kept until the process ends, so references to it stay valid
    // between calls.
    static LiveServices live;
    return g_testing ? *g_testing : live;
}

// Passing null brings the live services back.
void LibraryServices::SetForTesting(LibraryServices* services) { g_testing = services; }

}  // namespace tesselka
