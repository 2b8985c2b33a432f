#include "src/library/LibraryServices.h"

#include "engine/log/Log.h"
#include "src/core/content/DataManager.h"
#include "src/core/root/MainManager.h"
#include "src/core/services/AudioManager.h"
#include "src/core/works/SavedWorksList.h"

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
        if (handler) handler(false, nullptr);
    }
    void CacheImageAsset3D(const ImageInfo& picture) override {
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
        return store ? store->LastSaveOfImageId(imageId) : std::nullopt;
    }
    std::shared_ptr<ISavedWorkData> LoadById(const std::string& saveId) override {
        SavedWorksList* store = Store();
        return store ? store->LoadById(saveId) : nullptr;
    }
    // The filter list arrives with the filter window; until then no work
    // shows a filter.
    std::shared_ptr<engine::Texture2D> GetFilter(std::int32_t) override { return nullptr; }
    void PlayClick() override {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayClick();
    }

private:
    static SavedWorksList* Store() {
        MainManager* root = MainManager::Instance();
        return root ? root->GetSavedWorksList() : nullptr;
    }
};

LibraryServices* g_testing = nullptr;

}  // namespace

LibraryServices& LibraryServices::Current() {
    static LiveServices live;
    return g_testing ? *g_testing : live;
}

void LibraryServices::SetForTesting(LibraryServices* services) { g_testing = services; }

}  // namespace tesselka
