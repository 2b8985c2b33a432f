#pragma once
// Answers the Tesselka game's requests for its catalog, pictures, voxel
// models and user photos, and keeps the download cache: the last catalog
// the content host gave, one record per picture and one per voxel model.
//
// A picture or model is looked for in the download folder, then among the
// built-in records, then as a built-in file, then on the content host
// (the last two through ServerConnector). An answer from the download
// folder is given before the call returns; every other answer comes in a
// later frame. Every picture, model and photo request answers exactly once.
//
// The catalog is answered from the device first (the downloaded copy, else
// the built-in one) and again when the content host's copy has a different
// number of pictures. Only a catalog the content host gave replaces the held
// catalog or the downloaded copy; the built-in catalog that stands in when
// the host cannot be reached replaces nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>

#include "engine/log/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Component.h"
#include "engine/storage/Files.h"
#include "src/core/base/DebugLogger.h"
#include "src/core/base/SystemExtends.h"
#include "src/core/catalog/CashImage.h"
#include "src/core/catalog/CashImage3D.h"
#include "src/core/catalog/ImagesInfo.h"
#include "src/core/content/ContentEvent.h"
#include "src/core/content/ContentPaths.h"
#include "src/core/content/ServerConnector.h"
#include "src/core/serial/Serializer.h"
#include "src/core/settings/AppPathsConfig.h"

namespace tesselka {

using ImageHandler = std::function<void(bool success, std::shared_ptr<engine::Texture2D> image)>;
template <class TModel>
using ModelHandler = std::function<void(bool success, std::shared_ptr<TModel> model)>;

class DataManager : public engine::Component {
public:
    // The provider, recorded when it wakes.
    static DataManager* Instance();

    // Raised when the network comes back (forwarded once Init has run).
    ContentEvent OnInternetAppeared;

    void Awake() override;
    void OnDestroy() override;

    // The content downloader; by default the one on the same object (added
    // when there is none).
    void SetServerConnector(ServerConnector* connector) { m_serverConnector = connector; }
    ServerConnector* GetServerConnector() const { return m_serverConnector.Get(); }

    // Starts the network poll, then forwards its event. Once.
    void Init();

    // The catalog: once at once when one is held and force is false;
    // otherwise once with the local copy and a second time with the content
    // host's when its picture count differs. Forced: once with the content
    // host's catalog when its picture count differs from the held one's,
    // not at all otherwise.
    void GetImages(bool force, CatalogHandler handler);
    // The held catalog's first picture with exactly that identifier (it
    // shares the catalog's ownership); nothing when none matches or no
    // catalog is held.
    std::shared_ptr<ImageInfo> GetImageInfo(const std::string& imageId) const;
    std::shared_ptr<ImagesInfo> AllImages() const { return m_imagesInfo; }
    bool ServerAvailable() const;

    // The picture decoded: nearest-neighbour sampling for a 2D picture,
    // bilinear for a 3D picture's preview.
    void GetImageAsset(const ImageInfo& imageInfo, ImageHandler handler);
    // True when the picture's cache file exists (it is not read).
    bool CheckLocalAsset(const ImageInfo& imageInfo) const;
    // The voxel model record. An empty handler only fills the cache. (Any
    // record built from a CashImage, with Vox() and a stored form, will do.)
    template <class TModel = CashImage3D>
    void GetImageAsset3D(const ImageInfo& imageInfo, std::type_identity_t<ModelHandler<TModel>> handler);
    // A user photo of the download folder, decoded with nearest-neighbour
    // sampling, one frame later at the earliest.
    void GetPhotoAsset(const std::string& id, ImageHandler handler);

    // Decodes PNG or JPEG bytes into a new picture; nothing when they do not decode.
    // The largest side of a catalog picture, a model's preview or a photo
    // turned into a picture; a larger one counts as a failed download.
    static constexpr std::uint32_t kMaxPictureSide = 4096;
    static std::shared_ptr<engine::Texture2D> DecodeImage(std::span<const std::uint8_t> bytes, bool nearest);
    // A voxel model file starts with "VOX ".
    static bool IsVoxModel(std::span<const std::uint8_t> bytes);

private:
    struct CatalogRequest;
    template <class T>
    using RecordCheck = std::function<bool(const T&)>;
    template <class T>
    using RecordHandler = std::function<void(std::shared_ptr<T>)>;

    // The download folder's record, else the built-in folder's, else none.
    // A record the check refuses counts as missing.
    template <class T>
    void SearchForLocalFile(const std::string& fileName, RecordCheck<T> check, RecordHandler<T> handler);
    template <class T>
    std::shared_ptr<T> CheckDownloadedFile(const std::string& fileName) const;
    template <class T>
    void CheckEmbeddedVersion(const std::string& fileName, RecordCheck<T> check, RecordHandler<T> handler);
    template <class TModel>
    void FetchModel(const ImageInfo& imageInfo, ModelHandler<TModel> handler, bool cacheable);

    void FetchImage(const ImageInfo& imageInfo, ImageHandler handler, bool cacheable);
    void OnBuiltinCatalog(const std::shared_ptr<CatalogRequest>& request, std::shared_ptr<ImagesInfo> builtin);
    engine::Routine CatalogRoutine(std::shared_ptr<CatalogRequest> request);
    void OnLocalCatalog(const std::shared_ptr<CatalogRequest>& request, std::shared_ptr<ImagesInfo> local);
    void OnServerCatalog(const std::shared_ptr<CatalogRequest>& request, std::shared_ptr<ImagesInfo> catalog,
                         bool fromServer);
    void Answer(CatalogRequest& request, const std::shared_ptr<ImagesInfo>& catalog);
    engine::Routine PhotoRoutine(std::string id, ImageHandler handler);
    ServerConnector& Connector();

    static std::string DownloadPath(const std::string& fileName) { return AppPathsConfig::DownloadsPath() + fileName; }

    engine::Ref<ServerConnector> m_serverConnector;
    std::shared_ptr<ImagesInfo> m_imagesInfo;
    int m_forwarderToken = 0;
    bool m_initialized = false;
};

// --- generic lookups ------------------------------------------------------

template <class T>
std::shared_ptr<T> DataManager::CheckDownloadedFile(const std::string& fileName) const {
    const std::string path = DownloadPath(fileName);
    if (!engine::storage::FileExists(path)) return nullptr;
    if constexpr (std::is_same_v<T, ImagesInfo>) {
        return Serializer::LoadFromTextFile<T>(path);
    } else {
        return Serializer::LoadFromFile<T>(path);
    }
}

template <class T>
void DataManager::CheckEmbeddedVersion(const std::string& fileName, RecordCheck<T> check, RecordHandler<T> handler) {
    engine::Ref<DataManager> self(this);
    Connector().LoadStreamingAsset(
        ServerConnector::LocalAddress(fileName),
        [self, check = std::move(check), handler = std::move(handler)](const auto& request) {
            if (!self) return;
            if (!request->Error().empty()) {
                engine::Log::Info("CheckEmbeddedVersion error" + request->Error());
                SystemExtends::SafeInvoke(handler, std::shared_ptr<T>());
                return;
            }
            LoadResult<T> result;
            if constexpr (std::is_same_v<T, ImagesInfo>) {
                result = Serializer::FromTextBytes<T>(request->Data());
            } else {
                result = Serializer::FromBytes<T>(request->Data());
            }
            if (!result.Ok()) {
                DebugLogger::LogError(result.error);
                SystemExtends::SafeInvoke(handler, std::shared_ptr<T>());
                return;
            }
            if (result.value && check && !check(*result.value)) result.value = nullptr;
            SystemExtends::SafeInvoke(handler, result.value);
        });
}

template <class T>
void DataManager::SearchForLocalFile(const std::string& fileName, RecordCheck<T> check, RecordHandler<T> handler) {
    if (std::shared_ptr<T> record = CheckDownloadedFile<T>(fileName)) {
        if (!check || check(*record)) {
            SystemExtends::SafeInvoke(handler, record);
            return;
        }
        engine::Log::Warning("The cached " + fileName + " holds no usable content; looking further");
    }
    CheckEmbeddedVersion<T>(fileName, std::move(check), std::move(handler));
}

// --- voxel models -----------------------------------------------------------

template <class TModel>
void DataManager::GetImageAsset3D(const ImageInfo& imageInfo, std::type_identity_t<ModelHandler<TModel>> handler) {
    const bool cacheable = imageInfo.Id && engine::storage::IsPlainFileName(*imageInfo.Id);
    if (!cacheable) {
        engine::Log::Warning("The model of " + imageInfo.ToString() + " is fetched without caching: its identifier is not a plain file name");
        FetchModel<TModel>(imageInfo, std::move(handler), false);
        return;
    }
    const std::string fileName = *imageInfo.Id + ".png.vox";
    engine::Ref<DataManager> self(this);
    RecordCheck<TModel> check = [](const TModel& model) { return IsVoxModel(model.Vox()); };
    SearchForLocalFile<TModel>(fileName, check, [self, imageInfo, handler, fileName, check](std::shared_ptr<TModel> model) {
        if (!self) return;
        if (model) {
            SystemExtends::SafeInvoke(handler, true, model);
            return;
        }
        // Another request for the same model may have cached it while the
        // built-in folder was being read.
        if (std::shared_ptr<TModel> again = self->CheckDownloadedFile<TModel>(fileName); again && check(*again)) {
            SystemExtends::SafeInvoke(handler, true, again);
            return;
        }
        self->FetchModel<TModel>(imageInfo, handler, true);
    });
}

template <class TModel>
void DataManager::FetchModel(const ImageInfo& imageInfo, ModelHandler<TModel> handler, bool cacheable) {
    engine::Ref<DataManager> self(this);
    Connector().GetImageAsset3D(imageInfo, [self, imageInfo, handler, cacheable](bool success, const ContentBytes& bytes) {
        if (!self) return;
        if (!success) {
            SystemExtends::SafeInvoke(handler, false, std::shared_ptr<TModel>());
            return;
        }
        if (!IsVoxModel(bytes)) {
            engine::Log::Error("The model of " + imageInfo.ToString() + " is not a VOX file; nothing is cached");
            SystemExtends::SafeInvoke(handler, false, std::shared_ptr<TModel>());
            return;
        }
        auto model = std::make_shared<TModel>(CashImage(bytes));
        if (cacheable) Serializer::SaveToFile(DownloadPath(*imageInfo.Id + ".png.vox"), *model);
        SystemExtends::SafeInvoke(handler, true, model);
    });
}

}  // namespace tesselka
