#pragma once
// Fetches the content of the Tesselka game: the catalog, pictures and voxel
// models, from the built-in folder or the content host, and watches whether
// the device has a network.
//
// It lives beside DataManager, survives scene loads and is reached through
// it. Every operation with a handler starts a routine on the connector and
// returns at once; the answer comes in a later frame, exactly once, through
// a null-safe call (an empty handler is allowed everywhere).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/Http.h"
#include "engine/runtime/Component.h"
#include "src/core/catalog/ImagesInfo.h"
#include "src/core/content/ContentEvent.h"

namespace tesselka {

using ContentBytes = std::vector<std::uint8_t>;
using CatalogHandler = std::function<void(std::shared_ptr<ImagesInfo> catalog)>;
// The catalog of a content-host request: `fromServer` tells the host's copy
// from the built-in one that stands in when the host cannot be reached or
// fails. catalog is empty only when the built-in one cannot be read either.
using ServerCatalogHandler = std::function<void(std::shared_ptr<ImagesInfo> catalog, bool fromServer)>;
using BytesHandler = std::function<void(bool success, const ContentBytes& bytes)>;
using TextHandler = std::function<void(bool success, const std::string& text)>;
using TextHeadersHandler =
    std::function<void(bool success, const std::string& text, const std::vector<engine::net::HttpHeader>& headers)>;
using RequestHandler = std::function<void(const std::shared_ptr<engine::net::HttpRequest>& request)>;
using NotFoundHandler = std::function<void()>;

class ServerConnector : public engine::Component {
public:
    // Raised on each change from unreachable to reachable.
    ContentEvent OnInternetAppeared;

    // Starts the network poll (every 5 seconds); its first pass runs inside
    // this call. A second call does nothing.
    void Init();

    // One catalog: the content host's, or the built-in one when the network
    // is unreachable or the host fails.
    void GetImagesList(ServerCatalogHandler handler);
    // The built-in catalog; notFoundHandler when it cannot be read.
    void GetLocalStreamData(CatalogHandler handler, NotFoundHandler notFoundHandler);
    // The bytes of a built-in file: (bytes not empty, bytes); notFoundHandler
    // (and no answer) when the file cannot be read or the path is refused.
    void GetLocalStreamData(const std::string& path, BytesHandler handler, NotFoundHandler notFoundHandler);
    // The picture's image file and the voxel model file (Url + ".vox"): the
    // built-in file, else the content host. (false, nothing) when neither
    // has it, and for an asset path that would leave the built-in folder or
    // name another host.
    void GetImageAsset(const ImageInfo& imageInfo, BytesHandler handler);
    void GetImageAsset3D(const ImageInfo& imageInfo, BytesHandler handler);

    // One read of a local address; the finished request either way.
    void LoadStreamingAsset(const std::string& url, RequestHandler handler);
    // A GET with a text answer; a body holding "Fatal error" is a failure.
    void SendDirectServerRequestForTextResponse(const std::string& url, TextHeadersHandler handler);
    // A GET with a byte answer. With timeout > 0, the request fails once
    // that much frame time has passed.
    void SendDirectServerRequestForBinaryResponse(const std::string& url, BytesHandler handler, float timeout);
    // A form POST to the content host, or to the given address.
    void SendServerRequestForTextResponse(const engine::net::FormFields& form, TextHandler handler);
    void SendServerRequestForTextResponse(const std::string& host, const engine::net::FormFields& form,
                                          TextHandler handler);

    // The file:// address of a path in the built-in folder.
    static std::string LocalAddress(const std::string& path);

    // The reachability seen by the last poll.
    bool InternetAvailable() const { return m_internetAvailable; }

private:
    engine::Routine PollNetwork();
    engine::Routine LoadStreamingAssetRoutine(std::string url, RequestHandler handler);
    engine::Routine BuiltinCatalogRoutine(CatalogHandler handler, NotFoundHandler notFoundHandler);
    engine::Routine ImagesListRoutine(ServerCatalogHandler handler);
    engine::Routine LocalFileRoutine(std::string path, BytesHandler handler, NotFoundHandler notFoundHandler);
    engine::Routine AssetRoutine(std::string path, BytesHandler handler);
    engine::Routine TextRoutine(std::string url, TextHeadersHandler handler);
    engine::Routine BinaryRoutine(std::string url, BytesHandler handler, float timeout);
    engine::Routine PostRoutine(std::string url, engine::net::FormFields form, TextHandler handler);
    void RequestAsset(const ImageInfo& imageInfo, const std::string& suffix, BytesHandler handler);

    bool m_internetAvailable = false;
    bool m_polling = false;
};

}  // namespace tesselka
