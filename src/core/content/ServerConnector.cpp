#include "src/core/content/ServerConnector.h"

#include "engine/log/Log.h"
#include "engine/net/Url.h"
#include "src/core/base/DebugLogger.h"
#include "src/core/base/SystemExtends.h"
#include "src/core/content/ContentPaths.h"
#include "src/core/content/InternetConnection.h"
#include "src/core/serial/Serializer.h"
#include "src/core/settings/AppPathsConfig.h"

namespace tesselka {
namespace {

constexpr float kPollSeconds = 5.0f;
// How much of a failed body a log line shows.
constexpr std::size_t kLoggedBodyBytes = 512;

// Cuts by bytes, so a multi-byte character may be split: a 600-byte text becomes its first 512
// bytes followed by "... (600 bytes)".
std::string Shortened(const std::string& text) {
    if (text.size() <= kLoggedBodyBytes) return text;
    return text.substr(0, kLoggedBodyBytes) + "... (" + std::to_string(text.size()) + " bytes)";
}

// Returns a view without copying, so the string must outlive every use of the span.
std::span<const std::uint8_t> BytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The catalog in a text answer; nothing, with the reader's message logged,
// when the text is not a catalog.
std::shared_ptr<ImagesInfo> ReadCatalog(const std::string& text) {
    LoadResult<ImagesInfo> result = Serializer::FromTextBytes<ImagesInfo>(BytesOf(text));
    // A read can finish without an error and still give no value; both cases count as no catalog,
    // and the second needs a message of its own.
    if (!result.Ok() || !result.value) {
        DebugLogger::LogError(result.error.empty() ? "the document holds no catalog" : result.error);
        return nullptr;
    }
    return result.value;
}

}  // namespace

// The flag is set before the routine starts and isn't cleared here, so repeated calls do nothing.
// A second loop would only double the polling on the same state.
void ServerConnector::Init() {
    if (m_polling) return;
    m_polling = true;
    StartRoutine(PollNetwork());
}

// Raises the event on a change from unreachable to reachable only. With polls reading no, yes,
// yes, it fires once, at the second. The test comes before the wait, so the first reading isn't
// delayed by five seconds, while a drop and return between two polls goes unnoticed.
engine::Routine ServerConnector::PollNetwork() {
    for (;;) {
        const bool available = InternetConnection::IsAvailable();
        if (available != m_internetAvailable) {
            m_internetAvailable = available;
            if (available) OnInternetAppeared.Invoke();
        }
        co_await engine::WaitForSeconds(kPollSeconds);
    }
}

// Folder and path are joined as they stand, with no separator added between them.
std::string ServerConnector::LocalAddress(const std::string& path) {
    return engine::net::FileUrl(AppPathsConfig::StreamingAssetsPath() + path);
}

// --- local reads -------------------------------------------------------------

void ServerConnector::LoadStreamingAsset(const std::string& url, RequestHandler handler) {
    StartRoutine(LoadStreamingAssetRoutine(url, std::move(handler)));
}

// Passes the finished request on whether it failed or not; the handler has to check Error() before
// using the data. Parameters are taken by value because the routine outlives the call that started
// it.
engine::Routine ServerConnector::LoadStreamingAssetRoutine(std::string url, RequestHandler handler) {
    auto request = engine::net::Http::Get(url);
    co_await request;
    if (!request->Error().empty()) engine::Log::Info(request->Error() + "," + url);
    SystemExtends::SafeInvoke(handler, request);
}

void ServerConnector::GetLocalStreamData(CatalogHandler handler, NotFoundHandler notFoundHandler) {
    StartRoutine(BuiltinCatalogRoutine(std::move(handler), std::move(notFoundHandler)));
}

engine::Routine ServerConnector::BuiltinCatalogRoutine(CatalogHandler handler, NotFoundHandler notFoundHandler) {
    const std::string path = AppPathsConfig::StreamingAssetsPath() + AppPathsConfig::ImagesFile();
    std::shared_ptr<engine::net::HttpRequest> request;
    // The lambda may capture a local by reference because this routine stays suspended, with its
    // locals alive, until the awaited one ends.
    co_await LoadStreamingAssetRoutine(LocalAddress(AppPathsConfig::ImagesFile()),
                                       [&request](const auto& finished) { request = finished; });
    if (!request || !request->Error().empty()) {
        engine::Log::Error((request ? request->Error() : std::string("no answer")) + "," + path);
        engine::Log::Info(path + " not found");
        SystemExtends::SafeInvoke(notFoundHandler);
        co_return;
    }
    std::shared_ptr<ImagesInfo> catalog = ReadCatalog(request->Text());
    if (!catalog) {
        // The built-in catalog is part of the application; this is a fault
        // of the build, and the caller hears it as "not found".
        engine::Log::Error("The built-in catalog " + path + " cannot be read");
        SystemExtends::SafeInvoke(notFoundHandler);
        co_return;
    }
    SystemExtends::SafeInvoke(handler, catalog);
}

void ServerConnector::GetLocalStreamData(const std::string& path, BytesHandler handler, NotFoundHandler notFoundHandler) {
    StartRoutine(LocalFileRoutine(path, std::move(handler), std::move(notFoundHandler)));
}

// Tells two outcomes apart: an unreadable or refused path goes to notFoundHandler, while a file
// that exists goes to handler even when empty, then with success false. AssetRoutine depends on
// this difference.
engine::Routine ServerConnector::LocalFileRoutine(std::string path, BytesHandler handler, NotFoundHandler notFoundHandler) {
    if (!IsSafeAssetPath(path)) {
        // Waiting a frame keeps the refusal from reaching the caller before its own call has
        // returned.
        co_await engine::NextFrame{};
        engine::Log::Error("Refusing to read \"" + Shortened(path) + "\" from the built-in folder: not a relative path inside it");
        SystemExtends::SafeInvoke(notFoundHandler);
        co_return;
    }
    std::shared_ptr<engine::net::HttpRequest> request;
    co_await LoadStreamingAssetRoutine(LocalAddress(path), [&request](const auto& finished) { request = finished; });
    if (!request || !request->Error().empty()) {
        SystemExtends::SafeInvoke(notFoundHandler);
        co_return;
    }
    SystemExtends::SafeInvoke(handler, !request->Data().empty(), request->Data());
}

// --- catalog -----------------------------------------------------------------

void ServerConnector::GetImagesList(ServerCatalogHandler handler) { StartRoutine(ImagesListRoutine(std::move(handler))); }

// Falls back to the built-in catalog in three cases: the network is unreachable, the request
// fails, or the host's text can't be read as a catalog.
engine::Routine ServerConnector::ImagesListRoutine(ServerCatalogHandler handler) {
    if (InternetConnection::IsAvailable()) {
        bool ok = false;
        std::string text;
        co_await TextRoutine(AppPathsConfig::Host() + AppPathsConfig::ImagesFile(),
                             [&](bool success, const std::string& body, const auto&) {
                                 ok = success;
                                 if (success) text = body;
                             });
        if (ok) {
            if (std::shared_ptr<ImagesInfo> catalog = ReadCatalog(text)) {
                SystemExtends::SafeInvoke(handler, catalog, true);
                co_return;
            }
        }
    }
    // The built-in catalog stands in; the caller learns that it is not the host's.
    std::shared_ptr<ImagesInfo> builtin;
    // With an empty not-found handler, a missing built-in catalog just leaves the pointer null,
    // and the handler below still gets its answer: null and false.
    co_await BuiltinCatalogRoutine([&builtin](std::shared_ptr<ImagesInfo> catalog) { builtin = std::move(catalog); }, {});
    SystemExtends::SafeInvoke(handler, builtin, false);
}

// --- pictures and models -----------------------------------------------------

void ServerConnector::GetImageAsset(const ImageInfo& imageInfo, BytesHandler handler) {
    RequestAsset(imageInfo, "", std::move(handler));
}

void ServerConnector::GetImageAsset3D(const ImageInfo& imageInfo, BytesHandler handler) {
    // The model sits beside its picture under a longer name: an asset path "a/b.png" is requested
    // as "a/b.png.vox".
    RequestAsset(imageInfo, ".vox", std::move(handler));
}

void ServerConnector::RequestAsset(const ImageInfo& imageInfo, const std::string& suffix, BytesHandler handler) {
    // A picture without an asset path fails the path test below, like any
    // path that would leave the content.
    StartRoutine(AssetRoutine(imageInfo.Url.value_or(std::string()) + suffix, std::move(handler)));
}

engine::Routine ServerConnector::AssetRoutine(std::string path, BytesHandler handler) {
    // LocalFileRoutine makes the same test, but its refusal looks like "not found" here. Without
    // this check a refused path would go on to be appended to the host address.
    if (!IsSafeAssetPath(path)) {
        co_await engine::NextFrame{};
        engine::Log::Error("Refusing the asset path \"" + Shortened(path) +
                           "\": not a relative path inside the content");
        SystemExtends::SafeInvoke(handler, false, ContentBytes());
        co_return;
    }
    bool found = false;
    bool ok = false;
    ContentBytes bytes;
    co_await LocalFileRoutine(
        path,
        [&](bool success, const ContentBytes& data) {
            found = true;
            ok = success;
            bytes = data;
        },
        {});
    // A built-in file settles the request even when empty: ok is then false and the host isn't
    // asked.
    if (found) {
        SystemExtends::SafeInvoke(handler, ok, bytes);
        co_return;
    }
    // Tested only after the built-in folder, so built-in content is still delivered without a
    // network.
    if (!InternetConnection::IsAvailable()) {
        SystemExtends::SafeInvoke(handler, false, ContentBytes());
        co_return;
    }
    co_await BinaryRoutine(
        AppPathsConfig::Host() + path,
        [&](bool success, const ContentBytes& data) {
            // BinaryRoutine reports an empty body as success; for an asset it counts as a failure.
            ok = success && !data.empty();
            if (ok) bytes = data;
        },
        -1.0f);
    SystemExtends::SafeInvoke(handler, ok, ok ? bytes : ContentBytes());
}

// --- direct requests ---------------------------------------------------------

void ServerConnector::SendDirectServerRequestForTextResponse(const std::string& url, TextHeadersHandler handler) {
    StartRoutine(TextRoutine(url, std::move(handler)));
}

// A request that succeeds can still carry a server-side failure in its body, so text containing
// "Fatal error" is answered as a failure. This applies to any body with those words, a catalog
// included.
engine::Routine ServerConnector::TextRoutine(std::string url, TextHeadersHandler handler) {
    static const std::vector<engine::net::HttpHeader> kNoHeaders;
    auto request = engine::net::Http::Get(url);
    co_await request;
    engine::Log::Info("SendDirectServerRequestForTextResponse " + url);
    if (!request->Error().empty()) {
        engine::Log::Error(request->Error());
        SystemExtends::SafeInvoke(handler, false, std::string(), kNoHeaders);
        co_return;
    }
    const std::string text = request->Text();
    if (text.find("Fatal error") != std::string::npos) {
        engine::Log::Error("SendDirectServerRequestForTextResponse error " + Shortened(text));
        SystemExtends::SafeInvoke(handler, false, std::string(), kNoHeaders);
        co_return;
    }
    SystemExtends::SafeInvoke(handler, true, text, request->ResponseHeaders());
}

void ServerConnector::SendDirectServerRequestForBinaryResponse(const std::string& url, BytesHandler handler, float timeout) {
    StartRoutine(BinaryRoutine(url, std::move(handler), timeout));
}

engine::Routine ServerConnector::BinaryRoutine(std::string url, BytesHandler handler, float timeout) {
    engine::net::HttpOptions options;
    // Zero or a negative value, such as the -1 AssetRoutine passes, leaves the default limit of
    // HttpOptions in place.
    if (timeout > 0) options.timeLimitSeconds = timeout;
    auto request = engine::net::Http::Get(url, options);
    co_await request;
    // A timeout is answered before the error check and so leaves no log line.
    if (request->TimedOut()) {
        SystemExtends::SafeInvoke(handler, false, ContentBytes());
        co_return;
    }
    if (!request->Error().empty()) {
        engine::Log::Info(request->Error());
        SystemExtends::SafeInvoke(handler, false, ContentBytes());
        co_return;
    }
    SystemExtends::SafeInvoke(handler, true, request->Data());
}

void ServerConnector::SendServerRequestForTextResponse(const engine::net::FormFields& form, TextHandler handler) {
    // The host address itself is the target of the form; no path is appended.
    SendServerRequestForTextResponse(AppPathsConfig::Host(), form, std::move(handler));
}

void ServerConnector::SendServerRequestForTextResponse(const std::string& host, const engine::net::FormFields& form,
                                                       TextHandler handler) {
    StartRoutine(PostRoutine(host, form, std::move(handler)));
}

// Holds its own copy of the form, since the caller's may be gone once the routine resumes.
// Failures, including a "Fatal error" body, reach the handler as false with an empty text, so the
// server's message isn't passed on.
engine::Routine ServerConnector::PostRoutine(std::string url, engine::net::FormFields form, TextHandler handler) {
    auto request = engine::net::Http::PostForm(url, form);
    co_await request;
    if (!request->Error().empty()) {
        engine::Log::Info(request->Error());
        SystemExtends::SafeInvoke(handler, false, std::string());
        co_return;
    }
    const std::string text = request->Text();
    if (text.find("Fatal error") != std::string::npos) {
        SystemExtends::SafeInvoke(handler, false, std::string());
        co_return;
    }
    SystemExtends::SafeInvoke(handler, true, text);
}

}  // namespace tesselka
