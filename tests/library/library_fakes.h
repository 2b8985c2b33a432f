#pragma once
// Fakes for the library's tests: the catalog service, the saved works and
// the filters, answered by hand or at once.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/codec/Image.h"
#include "engine/render/Texture2D.h"
#include "src/core/catalog/ImageInfo.h"
#include "src/core/works/SavedWorkData.h"
#include "src/library/LibraryServices.h"

namespace librarytest {

using namespace tesselka;

inline std::shared_ptr<engine::Texture2D> SolidTexture(int w, int h, engine::Color32 c = {200, 60, 60, 255}) {
    auto texture = std::make_shared<engine::Texture2D>(w, h, engine::TextureFormat::RGBA32, false);
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(w * h), c);
    texture->SetPixels32(pixels);
    return texture;
}

inline ImageInfo Picture(const std::string& id, ImageTheme theme = ImageTheme::Animal, bool is3D = false) {
    ImageInfo info(id);
    info.Url = "pictures/" + id;
    info.Type = theme;
    info.Is3D = is3D;
    return info;
}

// A work whose progress image is w x h, half painted.
inline std::shared_ptr<SavedWorkData> Work(const ImageInfo& picture, bool completed, int w = 4, int h = 4,
                                           std::int32_t filterId = 0) {
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(w * h), engine::Color32{0, 0, 0, 0});
    for (std::size_t i = 0; i < pixels.size() / 2; ++i) pixels[i] = {20, 160, 80, 255};
    auto work = std::make_shared<SavedWorkData>();
    work->Init(std::make_shared<ImageInfo>(picture), engine::codec::EncodePng(w, h, pixels), completed);
    work->SetFilterId(filterId);
    return work;
}

class FakeServices : public LibraryServices {
public:
    struct Request {
        std::string id;
        PictureHandler handler;
    };

    // Answer every picture at once with a texture of this size.
    std::optional<glm::ivec2> answerAtOnce;

    void GetImageAsset(const ImageInfo& picture, PictureHandler handler) override {
        ++imageRequests;
        if (answerAtOnce) {
            handler(true, SolidTexture(answerAtOnce->x, answerAtOnce->y));
            return;
        }
        pending.push_back({picture.Id.value_or(""), std::move(handler)});
    }
    void CacheImageAsset3D(const ImageInfo&) override { ++modelRequests; }
    void GetPhotoAsset(const std::string& id, PictureHandler handler) override {
        ++photoRequests;
        pending.push_back({id, std::move(handler)});
    }
    std::optional<std::string> LastSaveOfImageId(const std::string& imageId) override {
        auto it = lastSave.find(imageId);
        return it == lastSave.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    std::shared_ptr<ISavedWorkData> LoadById(const std::string& saveId) override {
        auto it = works.find(saveId);
        return it == works.end() ? nullptr : it->second;
    }
    std::shared_ptr<engine::Texture2D> GetFilter(std::int32_t filterId) override {
        auto it = filters.find(filterId);
        return it == filters.end() ? nullptr : it->second;
    }
    void PlayClick() override { ++clicks; }

    // Answers the oldest pending request for that identifier.
    bool Answer(const std::string& id, bool success, std::shared_ptr<engine::Texture2D> texture) {
        for (auto it = pending.begin(); it != pending.end(); ++it) {
            if (it->id != id) continue;
            PictureHandler handler = std::move(it->handler);
            pending.erase(it);
            handler(success, std::move(texture));
            return true;
        }
        return false;
    }

    std::vector<Request> pending;
    std::map<std::string, std::string> lastSave;
    std::map<std::string, std::shared_ptr<ISavedWorkData>> works;
    std::map<std::int32_t, std::shared_ptr<engine::Texture2D>> filters;
    int imageRequests = 0;
    int photoRequests = 0;
    int modelRequests = 0;
    int clicks = 0;
};

// Installs the fake for the life of a test.
class ServicesScope {
public:
    explicit ServicesScope(LibraryServices& services) { LibraryServices::SetForTesting(&services); }
    ~ServicesScope() { LibraryServices::SetForTesting(nullptr); }
    ServicesScope(const ServicesScope&) = delete;
    ServicesScope& operator=(const ServicesScope&) = delete;
};

}  // namespace librarytest
