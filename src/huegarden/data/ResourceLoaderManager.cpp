/*
 * Loads text, images and zipped content for callers that pass a callback, from the cache or from
 * the server. A public method builds a routine and either returns it to the caller or hands it to
 * Start, which runs it on globalControl. Cached loads go through FetchPiece, which reports into a
 * shared Piece instead of calling back; the outer routine turns that Piece into one callback and,
 * for server content, a cache write. Catalog loads go through RetriedLoad, which bypasses the
 * cache and repeats until an answer passes its check. On both paths the URL is checked before
 * anything is requested.
 */
#include "src/huegarden/data/ResourceLoaderManager.h"

#include <exception>

#include "engine/codec/Image.h"
#include "engine/codec/Md5.h"
#include "engine/codec/Zip.h"
#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "engine/net/Url.h"
#include "engine/storage/Files.h"
#include "src/huegarden/data/DownloadCache.h"
#include "src/huegarden/data/GlobalControl.h"
#include "src/huegarden/data/SafeCall.h"

namespace huegarden {
namespace {

using Bytes = ResourceLoaderManager::Bytes;
using Error = ResourceLoaderManager::Error;
using cache::ContentKind;

// No exception of a caller's callback crosses the frame.
template <class F, class... A>
void Call(const F& callback, const char* what, A&&... args) {
    // SafeCall skips an empty callback and logs an exception under `what`, so a routine still
    // reaches its cache write after a callback has thrown.
    SafeCall("ResourceLoader", what, callback, std::forward<A>(args)...);
}

// Copies the bytes as they are, without converting the encoding, and drops a leading byte-order
// mark so that parsers do not meet it as text.
std::string AsText(const Bytes& bytes) {
    return std::string(cache::StripBom(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
}

Bytes AsBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Limit for the body as the server sends it. For a zipped piece that is the archive, whatever its
// kind; the unzipped entry has its own limit, kMaxZipEntryBytes.
std::size_t MaxBodyFor(ContentKind kind, bool zipped) {
    if (zipped) return cache::kMaxZipBytes;
    return kind == ContentKind::Image ? cache::kMaxImageBytes : cache::kMaxTextBytes;
}

// Gives nothing when the URL may be requested. Otherwise the reason is logged here, so callers
// only pass it on.
Error RefusedUrl(const std::string& url) {
    if (auto reason = cache::CheckUrl(url)) {
        const std::string error = "Refused URL " + url + ": " + *reason;
        engine::Log::Error("ResourceLoader: " + error);
        return error;
    }
    return std::nullopt;
}

// One piece of content, cache first: the cached copy when it passes its
// checks (otherwise it is deleted and fetched again), else the server's,
// unzipped when asked and checked. Writing the cache is the caller's.
struct Piece {
    // Unset means success; content is meaningful only then.
    Error error;
    Bytes content;  // the text (unzipped) or the bytes as received
    // Set last, after every check has passed, so true means the content may go into the cache.
    bool fromServer = false;
};

// The result goes into `out`, which the awaiting routine shares, because a routine hands back no
// value. Parameters are taken by value so that they live in the routine's own frame; a reference
// could dangle once the routine is suspended. The server prefix marks failed server requests only,
// not refused URLs, cache reads or bad content.
engine::Routine FetchPiece(std::string url, ContentKind kind, bool zipped, std::string serverErrorPrefix,
                           std::shared_ptr<Piece> out) {
    // Checked before the cache lookup, so a refused URL is not served from an earlier copy either.
    if (Error refused = RefusedUrl(url)) {
        out->error = refused;
        co_return;
    }
    const auto file = cache::FileFor(url);
    if (engine::storage::FileExists(file)) {
        engine::net::HttpOptions options;
        // The cache holds the text already unzipped, so the limit goes by kind here even when the
        // server's copy is an archive.
        options.maxBodyBytes = kind == ContentKind::Image ? cache::kMaxImageBytes : cache::kMaxTextBytes;
        // The file is read through a file URL with the same request type as a download, so the
        // size limit applies and the read is awaited.
        auto request = engine::net::Http::Get(engine::net::FileUrl(file), options);
        co_await request;
        if (!request->Succeeded()) {
            // An unreadable cache file is a failed load; it stays for the next try.
            out->error = request->Error();
            co_return;
        }
        if (auto reason = cache::CheckContent(kind, request->Data())) {
            cache::Discard(url, *reason);
        } else {
            // fromServer stays false, which keeps the caller from writing the same file again.
            out->content = request->Data();
            co_return;
        }
    }
    engine::net::HttpOptions options;
    options.maxBodyBytes = MaxBodyFor(kind, zipped);
    auto request = engine::net::Http::Get(url, options);
    co_await request;
    if (!request->Succeeded()) {
        out->error = serverErrorPrefix + request->Error();
        co_return;
    }
    Bytes content;
    if (zipped) {
        engine::codec::ZipEntry entry = engine::codec::ReadFirstZipEntry(request->Data(), cache::kMaxZipEntryBytes);
        // An archive whose first entry is empty is treated like one without entries. Other
        // statuses carry a text of their own, which is added to the message below.
        if (entry.status == engine::codec::ZipStatus::NoEntry ||
            (entry.status == engine::codec::ZipStatus::Ok && entry.bytes.empty())) {
            out->error = "Unzip the zip file failed.";
            co_return;
        }
        if (entry.status != engine::codec::ZipStatus::Ok) {
            out->error = "Unzip the zip file failed:" + entry.error;
            co_return;
        }
        // Kept without a byte-order mark.
        content = AsBytes(AsText(entry.bytes));
    } else {
        content = request->Data();
    }
    // This is the check a cached copy has to pass as well, and for zipped pieces it sees the
    // unzipped text. Content refused here is never marked fromServer, so it does not reach the
    // cache.
    if (auto reason = cache::CheckContent(kind, content)) {
        const std::string error = "Invalid content from " + url + ": " + *reason;
        engine::Log::Error("ResourceLoader: " + error);
        out->error = error;
        co_return;
    }
    out->content = std::move(content);
    out->fromServer = true;
}

engine::Routine RetriedLoad(std::string url, ResourceLoaderManager::TextCallback callback, bool logEachFailure) {
    // Tested once, outside the loop: trying again cannot change a refusal, and the loop would
    // never end.
    if (Error refused = RefusedUrl(url)) {
        Call(callback, "a catalog load", refused, std::string());
        co_return;
    }
    // One loop, not a routine nested per failure: an offline player's
    // memory stays flat however long the retries go on.
    for (;;) {
        // Waiting at the top paces every attempt, including those reached by `continue`. Without
        // it, requests that fail at once would follow each other within one frame.
        co_await engine::NextFrame();
        engine::net::HttpOptions options;
        options.maxBodyBytes = cache::kMaxTextBytes;
        auto request = engine::net::Http::Get(url, options);
        co_await request;
        if (request->Succeeded()) {
            // An answer that arrives but fails the content check, such as an error page in place
            // of a catalog, counts as a failure and is requested again.
            if (auto reason = cache::CheckContent(ContentKind::CatalogText, request->Data())) {
                if (logEachFailure) engine::Log::Error(*reason + url);
                continue;
            }
            Call(callback, "a catalog load", Error(), AsText(request->Data()));
            co_return;
        }
        if (logEachFailure) engine::Log::Error(request->Error() + url);
    }
}

engine::Routine CsvRoutine(std::string url, ResourceLoaderManager::TextCallback callback) {
    co_await engine::NextFrame();
    auto piece = std::make_shared<Piece>();
    co_await FetchPiece(url, ContentKind::Table, false, "", piece);
    if (piece->error) {
        Call(callback, "LoadServerCsv", piece->error, std::string());
        co_return;
    }
    // The caller gets its text before the file is written; the write waits for the next frame so
    // that both do not fall into the same one.
    Call(callback, "LoadServerCsv", Error(), AsText(piece->content));
    if (piece->fromServer) {
        co_await engine::NextFrame();
        // The bytes are stored as received, byte-order mark included; AsText strips it again on
        // each load.
        cache::Write(url, piece->content);
    }
}

engine::Routine TextureInfoRoutine(std::string url, ResourceLoaderManager::TextCallback callback) {
    auto piece = std::make_shared<Piece>();
    // Unlike the string table, the content is already the unzipped text here, so that is also what
    // gets cached below.
    co_await FetchPiece(url, ContentKind::Description, true, "", piece);
    if (piece->error) {
        Call(callback, "LoadTextureInfo", piece->error, std::string());
        co_return;
    }
    Call(callback, "LoadTextureInfo", Error(), AsText(piece->content));
    if (piece->fromServer) {
        co_await engine::NextFrame();
        cache::Write(url, piece->content);
    }
}

// A piece fetched and, when it came from the server, cached at once.
engine::Routine FetchAndCache(std::string url, ContentKind kind, bool zipped, std::string prefix,
                              std::shared_ptr<Piece> out) {
    // Used by the loads made of several pieces. Each piece is cached before the next is requested,
    // so when a later one fails, a new attempt can take the earlier ones from the cache.
    co_await FetchPiece(url, kind, zipped, prefix, out);
    if (!out->error && out->fromServer) cache::Write(url, out->content);
}

// Fetches the description, then the image, one after the other. The first failure ends the load
// with a single callback, and no partial result is passed on: a failed image also withholds the
// description.
engine::Routine ColorfulRoutine(std::string jsonUrl, std::string colorUrl, ResourceLoaderManager::ColorfulCallback callback) {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    auto description = std::make_shared<Piece>();
    co_await FetchAndCache(jsonUrl, ContentKind::Description, true, "", description);
    if (description->error) {
        Call(callback, "LoadColorfulTextureInfo", description->error, std::string(), Bytes());
        co_return;
    }
    co_await engine::NextFrame();
    auto image = std::make_shared<Piece>();
    // The prefix lets the reader of an error tell a failed image request from a failed
    // description.
    co_await FetchAndCache(colorUrl, ContentKind::Image, false, "recolorpng", image);
    if (image->error) {
        Call(callback, "LoadColorfulTextureInfo", image->error, std::string(), Bytes());
        co_return;
    }
    Call(callback, "LoadColorfulTextureInfo", Error(), AsText(description->content), image->content);
}

engine::Routine PureVectorRoutine(std::string jsonUrl, std::string shapesUrl, std::string recolorUrl,
                                  ResourceLoaderManager::PureVectorCallback callback) {
    co_await engine::NextFrame();
    // Every failure goes through here, so the results are empty alike. It captures the callback by
    // reference, which holds because both live in this routine's frame; it must not outlive the
    // routine.
    auto fail = [&](const Error& error) {
        Call(callback, "LoadPureVectorTextureInfo", error, std::string(), std::string(), Bytes());
    };
    auto description = std::make_shared<Piece>();
    co_await FetchAndCache(jsonUrl, ContentKind::Description, true, "", description);
    if (description->error) {
        fail(description->error);
        co_return;
    }
    co_await engine::NextFrame();
    auto shapes = std::make_shared<Piece>();
    // Shapes are requested only once the region list is there, and the image only once the shapes
    // are.
    co_await FetchAndCache(shapesUrl, ContentKind::Shapes, true, "", shapes);
    if (shapes->error) {
        fail(shapes->error);
        co_return;
    }
    co_await engine::NextFrame();
    auto image = std::make_shared<Piece>();
    co_await FetchAndCache(recolorUrl, ContentKind::Image, false, "recolorpng", image);
    if (image->error) {
        fail(image->error);
        co_return;
    }
    Call(callback, "LoadPureVectorTextureInfo", Error(), AsText(description->content), AsText(shapes->content),
         image->content);
}

// Fetches the image bytes, decodes them into a new texture, and caches the bytes only after that.
engine::Routine TextureRoutine(std::string url, ResourceLoaderManager::TextureCallback callback) {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    auto piece = std::make_shared<Piece>();
    co_await FetchPiece(url, ContentKind::Image, false, "", piece);
    if (piece->error) {
        Call(callback, "LoadTexture2D", piece->error, std::shared_ptr<engine::Texture2D>());
        co_return;
    }
    // The 1 x 1 size is only a starting point; LoadImage fills the texture from the bytes.
    auto texture = std::make_shared<engine::Texture2D>(1, 1, engine::TextureFormat::RGBA32, false);
    engine::codec::ImageLimits limits;
    limits.maxSide = cache::kMaxImageSide;
    // Widened before multiplying, so the product is formed in 64 bits and cannot wrap at 32.
    limits.maxPixels = static_cast<std::uint64_t>(cache::kMaxImageSide) * cache::kMaxImageSide;
    // Decoding comes before the cache write, so a downloaded image that does not decode leaves the
    // routine here and is not stored.
    if (!engine::codec::LoadImage(*texture, piece->content, limits)) {
        Call(callback, "LoadTexture2D", Error("The image at " + url + " does not decode"), std::shared_ptr<engine::Texture2D>());
        co_return;
    }
    Call(callback, "LoadTexture2D", Error(), texture);
    if (piece->fromServer) {
        co_await engine::NextFrame();
        cache::Write(url, piece->content);
    }
}

}  // namespace

// Takes over the routine; from here on globalControl runs it, and the only result the caller sees
// is the callback.
void ResourceLoaderManager::Start(engine::Routine routine) { globalControl.StartRoutine(std::move(routine)); }

void ResourceLoaderManager::LoadServerAlbumData(std::string url, TextCallback callback) {
    Start(LoadServerAlbumDataIEnumerator(std::move(url), std::move(callback)));
}

engine::Routine ResourceLoaderManager::LoadServerAlbumDataIEnumerator(std::string url, TextCallback callback) {
    // Failures are not logged for this list, so a long offline spell does not fill the log with
    // one line a frame.
    return RetriedLoad(std::move(url), std::move(callback), false);
}

void ResourceLoaderManager::LoadServerTextureItem(std::string url, TextCallback callback) {
    Start(LoadServerTextureItemIEnumerator(std::move(url), std::move(callback)));
}

engine::Routine ResourceLoaderManager::LoadServerTextureItemIEnumerator(std::string url, TextCallback callback) {
    return RetriedLoad(std::move(url), std::move(callback), true);
}

// Returned rather than started, so the caller has to run it and can await its end, which comes
// after the cache write.
engine::Routine ResourceLoaderManager::LoadServerCsv(std::string url, TextCallback callback) {
    return CsvRoutine(std::move(url), std::move(callback));
}

// The cache file is derived from the URL alone, through cache::FileFor.
void ResourceLoaderManager::LoadTextureInfo(std::string, std::string url, TextCallback callback) {
    Start(TextureInfoRoutine(std::move(url), std::move(callback)));
}

void ResourceLoaderManager::LoadColorfulTextureInfo(std::string jsonUrl, std::string colorUrl, ColorfulCallback callback) {
    Start(ColorfulRoutine(std::move(jsonUrl), std::move(colorUrl), std::move(callback)));
}

void ResourceLoaderManager::LoadPureVectorTextureInfo(std::string jsonUrl, std::string shapesUrl, std::string recolorUrl,
                                                      PureVectorCallback callback) {
    Start(PureVectorRoutine(std::move(jsonUrl), std::move(shapesUrl), std::move(recolorUrl), std::move(callback)));
}

void ResourceLoaderManager::LoadTexture2D(std::string localPath, std::string url, TextureCallback callback) {
    Start(LoadTexture2DIEnumerator(std::move(localPath), std::move(url), std::move(callback)));
}

// For callers that run the load inside a routine of their own; LoadTexture2D starts the same one.
engine::Routine ResourceLoaderManager::LoadTexture2DIEnumerator(std::string, std::string url, TextureCallback callback) {
    return TextureRoutine(std::move(url), std::move(callback));
}

std::string ResourceLoaderManager::GetMd5String(std::string_view text) { return engine::codec::Md5Hex(text); }

}  // namespace huegarden
