/*
 * Hands out the picture catalog, pictures and user photos, keeping one catalog in memory. A
 * catalog request runs from GetImages through the built-in copy, the downloaded copy and the
 * content host; the last two can finish in either order, so a shared CatalogRequest records what
 * has arrived and which answers are due. Pictures come from the download folder when their cached
 * file decodes, and otherwise from the host. Callbacks hold a Ref to the manager and do nothing
 * once it is gone, so a caller's handler may then stay uncalled.
 */
#include "src/core/content/DataManager.h"

#include <cstring>

#include "engine/codec/Image.h"
#include "engine/runtime/GameObject.h"
#include "src/core/content/InternetConnection.h"

namespace tesselka {
namespace {

engine::Ref<DataManager>& InstanceRef() {
    static engine::Ref<DataManager> instance;
    return instance;
}

// A user photo is at most this large.
constexpr std::uintmax_t kMaxPhotoBytes = 64ull * 1024 * 1024;

}  // namespace

// One catalog request on its way. The answers the caller hears are counted
// here, so that the local copy always comes first and the host's copy, when
// it differs, second.
struct DataManager::CatalogRequest {
    CatalogHandler handler;
    bool force = false;
    int answers = 0;
    std::shared_ptr<ImagesInfo> builtin;
    // Not forced: the local lookup has answered, and with how many pictures.
    bool localDone = false;
    std::size_t firstCount = 0;
    // Neither a downloaded nor a built-in copy could be read: the first
    // answer waits for the content host.
    bool awaitingFirst = false;
    // The content host's catalog has become the held one.
    bool serverReplaced = false;
    bool serverDone = false;
    // The host's catalog, when it came before the local answer.
    std::shared_ptr<ImagesInfo> pendingServer;
};

DataManager* DataManager::Instance() { return InstanceRef().Get(); }

void DataManager::Awake() {
    // The instance that wakes last becomes the shared one, which is why OnDestroy clears the
    // reference only when it still points at itself.
    InstanceRef() = this;
    if (!m_serverConnector) {
        ServerConnector* connector = gameObject().GetComponent<ServerConnector>();
        if (!connector) connector = gameObject().AddComponent<ServerConnector>();
        m_serverConnector = connector;
    }
}

void DataManager::OnDestroy() {
    if (InstanceRef().Get() == this) InstanceRef().Reset();
    if (ServerConnector* connector = m_serverConnector.Get(); connector && m_forwarderToken) {
        connector->OnInternetAppeared.RemoveListener(m_forwarderToken);
    }
}

ServerConnector& DataManager::Connector() {
    if (!m_serverConnector) {
        // The connector was destroyed under us; a new one keeps every request
        // answered.
        engine::Log::Warning("DataManager: the content downloader is gone; making a new one");
        m_serverConnector = gameObject().AddComponent<ServerConnector>();
    }
    return *m_serverConnector.Get();
}

void DataManager::Init() {
    if (m_initialized) return;
    // Set before the connector is started, so a repeated or nested call adds no second listener.
    m_initialized = true;
    ServerConnector& connector = Connector();
    connector.Init();
    engine::Ref<DataManager> self(this);
    m_forwarderToken = connector.OnInternetAppeared.AddListener([self] {
        if (self) self->OnInternetAppeared.Invoke();
    });
}

bool DataManager::ServerAvailable() const { return InternetConnection::IsAvailable(); }

std::shared_ptr<ImageInfo> DataManager::GetImageInfo(const std::string& imageId) const {
    if (!m_imagesInfo) return nullptr;
    for (ImageInfo& info : m_imagesInfo->Images) {
        // The first match wins, and a picture without an Id never matches. The returned pointer
        // shares ownership of the whole catalog, so it stays valid after m_imagesInfo is replaced,
        // though it then shows the older catalog.
        if (info.Id && *info.Id == imageId) return std::shared_ptr<ImageInfo>(m_imagesInfo, &info);
    }
    return nullptr;
}

std::shared_ptr<engine::Texture2D> DataManager::DecodeImage(std::span<const std::uint8_t> bytes, bool nearest) {
    auto image = std::make_shared<engine::Texture2D>(1, 1, engine::TextureFormat::RGB24, false);
    // The side is widened to 64 bits before the multiplication, so the pixel limit is not computed
    // in a narrower type.
    const engine::codec::ImageLimits limits{kMaxPictureSide, std::uint64_t{kMaxPictureSide} * kMaxPictureSide};
    if (!engine::codec::LoadImage(*image, bytes, limits)) return nullptr;
    image->SetFilter(nearest ? engine::FilterMode::Point : engine::FilterMode::Bilinear);
    return image;
}

bool DataManager::IsVoxModel(std::span<const std::uint8_t> bytes) {
    // The size test comes first, so memcmp does not read past a buffer shorter than four bytes.
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "VOX ", 4) == 0;
}

// --- catalog -----------------------------------------------------------------

void DataManager::GetImages(bool force, CatalogHandler handler) {
    // A held catalog is answered inside this call and only once, without asking the content host.
    if (m_imagesInfo && !force) {
        SystemExtends::SafeInvoke(handler, m_imagesInfo);
        return;
    }
    auto request = std::make_shared<CatalogRequest>();
    request->handler = std::move(handler);
    request->force = force;
    engine::Ref<DataManager> self(this);
    Connector().GetLocalStreamData(
        [self, request](std::shared_ptr<ImagesInfo> builtin) {
            if (self) self->OnBuiltinCatalog(request, std::move(builtin));
        },
        // A built-in catalog that cannot be read does not end the request:
        // the downloaded copy and the content host may still give one.
        [self, request] {
            if (self) self->OnBuiltinCatalog(request, nullptr);
        });
}

void DataManager::OnBuiltinCatalog(const std::shared_ptr<CatalogRequest>& request, std::shared_ptr<ImagesInfo> builtin) {
    request->builtin = builtin;
    // The built-in catalog is held only while nothing else is: it never
    // replaces a catalog from the download folder or the content host.
    if (builtin && !m_imagesInfo) m_imagesInfo = builtin;
    StartRoutine(CatalogRoutine(request));
}

// The request is taken by value because the coroutine outlives the call that starts it; a
// reference could dangle across a co_await.
engine::Routine DataManager::CatalogRoutine(std::shared_ptr<CatalogRequest> request) {
    co_await engine::NextFrame{};
    engine::Ref<DataManager> self(this);
    if (!request->force) {
        SearchForLocalFile<ImagesInfo>(AppPathsConfig::ImagesFile(), {}, [self, request](std::shared_ptr<ImagesInfo> local) {
            if (self) self->OnLocalCatalog(request, std::move(local));
        });
        // Two frames give the local lookup a head start over the host but no promise of finishing
        // first; OnServerCatalog copes with either order.
        co_await engine::NextFrame{};
        co_await engine::NextFrame{};
    }
    Connector().GetImagesList([self, request](std::shared_ptr<ImagesInfo> catalog, bool fromServer) {
        if (self) self->OnServerCatalog(request, std::move(catalog), fromServer);
    });
}

void DataManager::Answer(CatalogRequest& request, const std::shared_ptr<ImagesInfo>& catalog) {
    if (request.answers >= 2) return;
    ++request.answers;
    SystemExtends::SafeInvoke(request.handler, catalog);
}

void DataManager::OnLocalCatalog(const std::shared_ptr<CatalogRequest>& request, std::shared_ptr<ImagesInfo> local) {
    request->localDone = true;
    std::shared_ptr<ImagesInfo> first = local ? local : request->builtin;
    // A host's catalog that arrived first stays the held one.
    if (local && !request->serverReplaced) m_imagesInfo = local;
    if (!first) {
        // The host may still deliver, so no answer is given yet; OnServerCatalog sees
        // awaitingFirst and gives the first one.
        if (!request->serverDone) {
            request->awaitingFirst = true;
            return;
        }
        first = request->pendingServer ? request->pendingServer : m_imagesInfo;
        // This catalog is about to be the first answer, so it is cleared to keep the step at the
        // end from considering it again.
        request->pendingServer = nullptr;
        if (!first) {
            engine::Log::Error("No catalog: neither the download folder, the built-in folder nor the content host gave one");
            // The empty catalog goes to the caller only and is not held, so a later GetImages
            // searches again.
            first = std::make_shared<ImagesInfo>();
        }
    }
    // With 120 pictures answered here, a host catalog of 120 brings no second answer, while one of
    // 125 does.
    request->firstCount = first->Images.size();
    Answer(*request, first);
    // Handles a host catalog that came before the local answer; the exchange empties the slot so
    // that it is used once.
    if (std::shared_ptr<ImagesInfo> server = std::exchange(request->pendingServer, nullptr)) {
        if (server->Images.size() != request->firstCount) Answer(*request, server);
    }
}

void DataManager::OnServerCatalog(const std::shared_ptr<CatalogRequest>& request, std::shared_ptr<ImagesInfo> catalog,
                                  bool fromServer) {
    request->serverDone = true;
    if (!fromServer || !catalog) {
        // The built-in stand-in replaces neither the held catalog nor the
        // downloaded copy. A caller still waiting for a first answer gets
        // whatever is held, or an empty catalog.
        if (!request->force && request->awaitingFirst) {
            request->awaitingFirst = false;
            std::shared_ptr<ImagesInfo> first = m_imagesInfo;
            if (!first) {
                engine::Log::Error("No catalog: neither the download folder, the built-in folder nor the content host gave one");
                first = std::make_shared<ImagesInfo>();
            }
            request->firstCount = first->Images.size();
            Answer(*request, first);
        }
        // When no caller is waiting, either the local answer has been given or OnLocalCatalog will
        // find serverDone set. A forced request gets no answer on this path.
        return;
    }

    // Taken before the replacement, so that a forced request can compare the old catalog with the
    // new one.
    const std::shared_ptr<ImagesInfo> held = m_imagesInfo;
    m_imagesInfo = catalog;
    request->serverReplaced = true;
    Serializer::SaveToTextFile(DownloadPath(AppPathsConfig::ImagesFile()), *catalog);

    if (request->force) {
        // A forced request is answered only when nothing was held or the number of pictures
        // changed; otherwise its handler is not called.
        if (!held || held->Images.size() != catalog->Images.size()) Answer(*request, catalog);
        return;
    }
    if (!request->localDone) {
        // Kept back until OnLocalCatalog has given its answer, which preserves the order of local
        // copy first, host second.
        request->pendingServer = catalog;
        return;
    }
    if (request->awaitingFirst) {
        request->awaitingFirst = false;
        request->firstCount = catalog->Images.size();
        Answer(*request, catalog);
        return;
    }
    // Only the counts are compared: a host catalog of equal length is held and saved, but brings
    // no second answer.
    if (catalog->Images.size() != request->firstCount) Answer(*request, catalog);
}

// --- pictures ----------------------------------------------------------------

void DataManager::GetImageAsset(const ImageInfo& imageInfo, ImageHandler handler) {
    // Flat pictures get point filtering, which keeps their pixels sharp; pictures of 3D models get
    // bilinear filtering.
    const bool nearest = !imageInfo.Is3D;
    const bool cacheable = imageInfo.Id && engine::storage::IsPlainFileName(*imageInfo.Id);
    if (!cacheable) {
        engine::Log::Warning("The picture of " + imageInfo.ToString() +
                             " is fetched without caching: its identifier is not a plain file name");
        FetchImage(imageInfo, std::move(handler), false);
        return;
    }
    // The check decodes the record; the decoded picture is kept for the answer.
    auto decoded = std::make_shared<std::shared_ptr<engine::Texture2D>>();
    RecordCheck<CashImage> check = [decoded, nearest](const CashImage& record) {
        *decoded = DecodeImage(record.Bytes, nearest);
        return *decoded != nullptr;
    };
    engine::Ref<DataManager> self(this);
    SearchForLocalFile<CashImage>(*imageInfo.Id + ".png", check,
                                  [self, imageInfo, handler, decoded](std::shared_ptr<CashImage> record) {
                                      if (!self) return;
                                      // Relies on the check having run on this record, since that
                                      // is what fills decoded; the picture is thus decoded only
                                      // once.
                                      if (record) {
                                          SystemExtends::SafeInvoke(handler, true, *decoded);
                                          return;
                                      }
                                      // Reached when no cached copy was found or its bytes did not
                                      // decode; a good fetched picture is then saved under the
                                      // same name.
                                      self->FetchImage(imageInfo, handler, true);
                                  });
}

// Pass cacheable as true only when Id is present and a plain file name, because it is then
// dereferenced to form the cache path.
void DataManager::FetchImage(const ImageInfo& imageInfo, ImageHandler handler, bool cacheable) {
    engine::Ref<DataManager> self(this);
    // The picture info is captured by copy, since the answer may come after the caller's object is
    // gone.
    Connector().GetImageAsset(imageInfo, [self, imageInfo, handler, cacheable](bool success, const ContentBytes& bytes) {
        if (!self) return;
        if (!success) {
            SystemExtends::SafeInvoke(handler, false, std::shared_ptr<engine::Texture2D>());
            return;
        }
        std::shared_ptr<engine::Texture2D> image = DecodeImage(bytes, !imageInfo.Is3D);
        if (!image) {
            engine::Log::Error("The picture of " + imageInfo.ToString() + " is not a PNG or JPEG picture of at most " +
                               std::to_string(kMaxPictureSide) + " pixels a side; nothing is cached");
            SystemExtends::SafeInvoke(handler, false, std::shared_ptr<engine::Texture2D>());
            return;
        }
        // A failed cache write is logged by the serializer; the picture is
        // answered all the same.
        if (cacheable) Serializer::SaveToFile(DownloadPath(*imageInfo.Id + ".png"), CashImage(bytes));
        SystemExtends::SafeInvoke(handler, true, image);
    });
}

bool DataManager::CheckLocalAsset(const ImageInfo& imageInfo) const {
    if (!imageInfo.Id || !engine::storage::IsPlainFileName(*imageInfo.Id)) return false;
    // Tells only that the file exists, not that it decodes, so GetImageAsset may still turn to the
    // host.
    return engine::storage::FileExists(DownloadPath(*imageInfo.Id + ".png"));
}

// --- photos ------------------------------------------------------------------

void DataManager::GetPhotoAsset(const std::string& id, ImageHandler handler) {
    StartRoutine(PhotoRoutine(id, std::move(handler)));
}

engine::Routine DataManager::PhotoRoutine(std::string id, ImageHandler handler) {
    // The wait keeps the handler from running inside GetPhotoAsset, even when the identifier is
    // refused.
    co_await engine::NextFrame{};
    if (!engine::storage::IsPlainFileName(id)) {
        engine::Log::Warning("GetPhotoAsset: refusing the photo identifier \"" + id.substr(0, 200) + "\"");
        SystemExtends::SafeInvoke(handler, false, std::shared_ptr<engine::Texture2D>());
        co_return;
    }
    const std::string path = DownloadPath(id + ".png");
    if (!engine::storage::FileExists(path)) {
        SystemExtends::SafeInvoke(handler, false, std::shared_ptr<engine::Texture2D>());
        co_return;
    }
    std::shared_ptr<engine::Texture2D> image;
    if (auto bytes = engine::storage::ReadFile(path, kMaxPhotoBytes)) image = DecodeImage(*bytes, true);
    if (!image) engine::Log::Error("GetPhotoAsset: " + path + " is not a PNG or JPEG picture");
    // A failed read and a failed decode both leave image null, so both are answered with false and
    // no picture.
    SystemExtends::SafeInvoke(handler, image != nullptr, image);
}

}  // namespace tesselka
