/*
 * Turns a picture's name into two file paths and reads or writes progress there. Saving, deleting
 * and the single-record load finish before they return, while the other loads are routines that
 * wait between steps and hand their result to a callback. All reads go through the HTTP layer with
 * file URLs, so size limits and error texts come from one place. The routines are free functions
 * that hold their own copies of names, paths and callbacks and use no member of the manager. Apart
 * from the folders on disk, the operations share no state, so a load sees whatever was last
 * written.
 */
#include "src/huegarden/data/HistoricalManager.h"

#include <algorithm>
#include <exception>
#include <system_error>

#include "engine/codec/Image.h"
#include "engine/codec/Md5.h"
#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "engine/net/Url.h"
#include "engine/render/TextureSampling.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "src/huegarden/data/DownloadCache.h"
#include "src/huegarden/data/GlobalControl.h"
#include "src/huegarden/data/SafeCall.h"

namespace huegarden {
namespace {

// Used only as text to be hashed; the folders themselves are built from the path object.
std::string DataText() { return engine::storage::Paths::DataFolder().string(); }

template <class F, class... A>
void Call(const F& callback, const char* what, A&&... args) {
    SafeCall("HistoricalManager", what, callback, std::forward<A>(args)...);
}

// One cap for every reader of records, so a record is accepted or refused alike whether it is
// loaded alone, by name or with the whole folder.
engine::net::HttpOptions RecordOptions() {
    engine::net::HttpOptions options;
    options.maxBodyBytes = HistoricalManager::kMaxRecordBytes;
    return options;
}

// The 1 x 1 texture is only a target for LoadImage to fill. Null means that the bytes did not
// decode within the limits.
std::shared_ptr<engine::Texture2D> DecodePicture(const std::vector<std::uint8_t>& bytes) {
    engine::codec::ImageLimits limits;
    limits.maxSide = cache::kMaxImageSide;
    // Widened before multiplying, so that the product is computed in 64 bits and not in the type
    // of the side limit.
    limits.maxPixels = static_cast<std::uint64_t>(cache::kMaxImageSide) * cache::kMaxImageSide;
    auto texture = std::make_shared<engine::Texture2D>(1, 1, engine::TextureFormat::RGBA32, false);
    if (!engine::codec::LoadImage(*texture, bytes, limits)) return nullptr;
    return texture;
}

// The path and callback are taken by value because the routine outlives the call that created it;
// references could dangle after the first wait. The callback gets null for a missing file, a
// failed read and an undecodable picture alike; the last two are also logged.
engine::Routine ColoringRoutine(std::filesystem::path path, HistoricalManager::TextureCallback callback) {
    co_await engine::NextFrame();
    if (!engine::storage::FileExists(path)) {
        Call(callback, "LoadHistoricalColoring", std::shared_ptr<engine::Texture2D>());
        co_return;
    }
    engine::net::HttpOptions options;
    options.maxBodyBytes = cache::kMaxImageBytes;
    auto request = engine::net::Http::Get(engine::net::FileUrl(path), options);
    co_await request;
    std::shared_ptr<engine::Texture2D> texture;
    if (!request->Succeeded()) {
        engine::Log::Error(request->Error());
    } else if (!(texture = DecodePicture(request->Data()))) {
        engine::Log::Error("HistoricalManager: the saved picture " + path.filename().string() + " does not decode");
    }
    Call(callback, "LoadHistoricalColoring", texture);
}

// Collects the raw JSON text by name without parsing it. The names ["a", "b", "a"] with only "a"
// on disk give two entries: the text for "a" and an empty optional for "b". A failed read also
// leaves an empty optional, so the callback can look up any name it asked for.
engine::Routine TableRoutine(std::vector<std::string> names, HistoricalManager::TableCallback callback) {
    co_await engine::NextFrame();
    std::map<std::string, std::optional<std::string>> table;
    for (const std::string& name : names) {
        if (table.contains(name)) continue;  // each name once
        const auto path = HistoricalManager::JsonPath(name);
        if (!engine::storage::FileExists(path)) {
            table[name] = std::nullopt;
            continue;
        }
        auto request = engine::net::Http::Get(engine::net::FileUrl(path), RecordOptions());
        co_await request;
        if (!request->Succeeded()) {
            engine::Log::Error(request->Error());
            table[name] = std::nullopt;
        } else {
            table[name] = request->Text();
        }
    }
    Call(callback, "LoadAlbumAllTextureItemHistoricalObject", table);
}

engine::Routine AllRoutine(HistoricalManager::ListCallback callback) {
    co_await engine::WaitForSeconds(0.02f);  // one fixed time step
    const auto folder = HistoricalManager::JsonFolder();
    std::error_code ec;
    // Without the folder the callback is not called at all; an existing folder with no records
    // gives it an empty list.
    if (!std::filesystem::is_directory(folder, ec)) co_return;
    std::vector<std::filesystem::path> files;
    // The paths are gathered before the first request is awaited, so saves and deletions made
    // during the waits cannot disturb the directory walk. A listing error ends the walk through ec
    // instead of throwing, and the files found so far are still read.
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        // Only record names: an interrupted write's temporary file is no record.
        if (it->is_regular_file(ec) && cache::IsCacheName(it->path().filename().string())) files.push_back(it->path());
    }
    std::vector<HistoricalObject> list;
    for (const auto& file : files) {
        auto request = engine::net::Http::Get(engine::net::FileUrl(file), RecordOptions());
        co_await request;
        // One unreadable file costs only its own entry; the rest of the list is still delivered.
        if (!request->Succeeded()) {
            engine::Log::Error(request->Error());
            continue;
        }
        if (auto record = HistoricalManager::ParseRecord(request->Text(), file.filename().string()))
            list.push_back(std::move(*record));
    }
    Call(callback, "LoadAllHistorical", list);
}

}  // namespace

std::filesystem::path HistoricalManager::JsonFolder() { return engine::storage::Paths::DataFolder() / "Historical" / "Json"; }
std::filesystem::path HistoricalManager::PictureFolder() {
    return engine::storage::Paths::DataFolder() / "Historical" / "Picture";
}

// The hashed text is part of the storage format: changing even a slash in it would leave existing
// records on disk but no longer found by name. The hash cannot be turned back into a name, which
// is why AllRoutine lists the folder.
std::filesystem::path HistoricalManager::JsonPath(std::string_view pictureName) {
    return JsonFolder() / GetMd5String(DataText() + "/Historical/Json/" + std::string(pictureName));
}

// The folder is part of the hashed text, so a picture's two files have different names and one
// cannot be derived from the other without the picture's name.
std::filesystem::path HistoricalManager::PicturePath(std::string_view pictureName) {
    return PictureFolder() / GetMd5String(DataText() + "/Historical/Picture/" + std::string(pictureName));
}

std::string HistoricalManager::GetMd5String(std::string_view text) { return engine::codec::Md5Hex(text); }

bool HistoricalManager::SaveHistoricalObject(std::string_view pictureName, std::string_view json) {
    if (!engine::storage::CreateDirectories(JsonFolder())) {
        engine::Log::Error("HistoricalManager: cannot create " + JsonFolder().string());
        return false;
    }
    return engine::storage::WriteFileAtomic(JsonPath(pictureName), json);
}

// Integer division drops an odd last row or column from the size: 5 x 3 becomes 2 x 1, and a side
// of 1 becomes 0 and yields null.
std::shared_ptr<engine::Texture2D> HistoricalManager::HalfSize(const engine::Texture2D& texture) {
    const int w = texture.Width(), h = texture.Height();
    const int W = w / 2, H = h / 2;
    if (W < 1 || H < 1 || !texture.IsReadable()) return nullptr;
    auto half = std::make_shared<engine::Texture2D>(W, H, engine::TextureFormat::RGBA32, false);
    // Output pixel (x, y) samples the source at (x / W, y / H).
    std::vector<float> us(static_cast<std::size_t>(W)), vs(static_cast<std::size_t>(H));
    // Coordinates start at 0 and stay below 1: for W = 4 they are 0, 0.25, 0.5 and 0.75.
    for (int x = 0; x < W; ++x) us[static_cast<std::size_t>(x)] = static_cast<float>(x) / static_cast<float>(W);
    for (int y = 0; y < H; ++y) vs[static_cast<std::size_t>(y)] = static_cast<float>(y) / static_cast<float>(H);
    if (!engine::SampleBilinearGrid(texture, us, vs, half->MutablePixels32())) return nullptr;
    return half;
}

// Scaling and encoding come before anything touches the disk, so a failure in either leaves the
// previously saved picture as it was.
bool HistoricalManager::SaveHistoricalColoring(std::string_view pictureName, const engine::Texture2D& texture) {
    auto half = HalfSize(texture);
    if (!half) {
        engine::Log::Error("HistoricalManager: no picture to save for " + std::string(pictureName));
        return false;
    }
    const std::vector<std::uint8_t> png = engine::codec::EncodeToPNG(*half);
    if (png.empty()) {
        engine::Log::Error("HistoricalManager: the picture of " + std::string(pictureName) + " does not encode");
        return false;
    }
    if (!engine::storage::CreateDirectories(PictureFolder())) {
        engine::Log::Error("HistoricalManager: cannot create " + PictureFolder().string());
        return false;
    }
    return engine::storage::WriteFileAtomic(PicturePath(pictureName), png);
}

// The second argument only tells the log which record failed: the file name from AllRoutine, the
// picture's name from the blocking load.
std::optional<HistoricalObject> HistoricalManager::ParseRecord(std::string_view json, const std::string& where) {
    std::string error;
    auto record = engine::codec::FromJsonText<HistoricalObject>(json, &error);
    if (!record) engine::Log::Warning("HistoricalManager: the record " + where + " does not read (" + error + "); taken as absent");
    return record;
}

// Holds up the caller during the read. The existence check comes first so that a picture without
// progress returns nothing without logging an error.
std::optional<HistoricalObject> HistoricalManager::LoadHistoricalObjectSync(std::string_view pictureName) {
    const auto path = JsonPath(pictureName);
    if (!engine::storage::FileExists(path)) return std::nullopt;
    auto request = engine::net::Http::GetBlocking(engine::net::FileUrl(path), 5.0f, RecordOptions());
    if (!request->Succeeded()) {
        engine::Log::Error(request->Error());
        return std::nullopt;
    }
    return ParseRecord(request->Text(), "of " + std::string(pictureName));
}

void HistoricalManager::LoadHistoricalColoring(std::string pictureName, TextureCallback callback) {
    globalControl.StartRoutine(LoadHistoricalColoringIEnumerator(std::move(pictureName), std::move(callback)));
}

// The path is worked out at the call, not when the routine first runs. The caller must run the
// returned routine; LoadHistoricalColoring does so on the root object.
engine::Routine HistoricalManager::LoadHistoricalColoringIEnumerator(std::string pictureName, TextureCallback callback) {
    return ColoringRoutine(PicturePath(pictureName), std::move(callback));
}

void HistoricalManager::LoadAlbumAllTextureItemHistoricalObject(std::vector<std::string> pictureNames,
                                                                TableCallback callback) {
    globalControl.StartRoutine(TableRoutine(std::move(pictureNames), std::move(callback)));
}

void HistoricalManager::LoadAllHistorical(ListCallback callback) { globalControl.StartRoutine(AllRoutine(std::move(callback))); }

// Each file is checked by itself, since the two are saved by separate calls and either may exist
// alone.
void HistoricalManager::DeleteHistoricalObject(std::string_view pictureName) {
    if (engine::storage::FileExists(JsonPath(pictureName))) engine::storage::DeleteFile(JsonPath(pictureName));
    if (engine::storage::FileExists(PicturePath(pictureName))) engine::storage::DeleteFile(PicturePath(pictureName));
}

// Only the record's presence counts: a saved picture alone is no history, while a record that
// fails to parse still is, although loading it returns nothing.
bool HistoricalManager::IsThereHistory(std::string_view pictureName) const {
    return engine::storage::FileExists(JsonPath(pictureName));
}

}  // namespace huegarden
