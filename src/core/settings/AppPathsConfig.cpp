/*
 * Builds the folder paths, file names and addresses once and hands out references to them. They
 * all live in one function-local struct: the terms address is set on first use, while the rest
 * stay empty until Init fills them. Init also creates the data folders and ends by emptying the
 * cache folder, so it has to run before a getter's result is used.
 */
#include "src/core/settings/AppPathsConfig.h"

#include <filesystem>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "src/core/settings/AppConfig.h"

namespace tesselka {
namespace fs = std::filesystem;

namespace {

struct PathValues {
    std::string savesPath;
    std::string photosPath;
    std::string savedImagesPath;
    std::string downloadsPath;
    std::string streamingAssetsPath;
    std::string imagesFile;
    std::string photoFileList;
    std::string host;
    std::string termsUrl;
};

PathValues& Values() {
    static PathValues values = [] {
        PathValues v;
        v.termsUrl = AppConfig::TermsHost() + "/tesselka/terms.html";
        return v;
    }();
    return values;
}

// Strips trailing slashes so that callers can add exactly one: "/data/app//" becomes "/data/app",
// then "/data/app/Worked/". The size check keeps a bare "/" from shrinking to nothing.
std::string FolderText(const fs::path& folder) {
    std::string text = folder.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

}  // namespace

void AppPathsConfig::Init() {
    PathValues& v = Values();
    // Overwrites the host, so a SetHost call lasts only if it comes after Init.
    v.host = AppConfig::ContentHost();
    const std::string data = FolderText(engine::storage::Paths::DataFolder());
    v.savesPath = data + "/Worked/";
    v.photosPath = data + "/MyArt/";
    v.savedImagesPath = data + "/Images/";
    v.downloadsPath = data + "/Downloaded/";
    v.streamingAssetsPath = FolderText(engine::storage::Paths::BuiltinFolder()) + "/";
    const std::string& appId = engine::storage::Paths::ApplicationIdentifier();
    // The search is case-sensitive and matches anywhere in the identifier: one that has only
    // "tesselka" in lower case gets imagesClassic.xml.
    v.imagesFile = appId.find("Tesselka") != std::string::npos ? "images3D.xml" : "imagesClassic.xml";
    v.photoFileList = "myphotos.bin";
    for (const std::string* folder : {&v.savesPath, &v.photosPath, &v.savedImagesPath, &v.downloadsPath}) {
        std::error_code ec;
        if (!fs::exists(*folder, ec)) fs::create_directories(*folder, ec);
    }
    ClearCache();
}

void AppPathsConfig::SetHost(std::string host) { Values().host = std::move(host); }

void AppPathsConfig::ClearCache() {
    std::error_code ec;
    fs::directory_iterator it(engine::storage::Paths::CacheFolder(), ec);
    if (ec) {
        engine::Log::Error("ClearCacheError: " + ec.message());
        return;
    }
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        std::error_code typeError;
        // is_regular_file follows links, so the second test is what catches a link to a folder or
        // to a missing target. Removing a link leaves its target alone, and real subfolders stay.
        if (!it->is_regular_file(typeError) && !it->is_symlink(typeError)) continue;
        std::error_code removeError;
        fs::remove(it->path(), removeError);
        if (removeError) {
            engine::Log::Error("ClearCacheError: " + removeError.message());
            // The first file that can't be removed ends the pass, leaving the later entries in
            // place.
            return;
        }
    }
    // Reports a failed increment, which ends the loop without logging.
    if (ec) engine::Log::Error("ClearCacheError: " + ec.message());
}

const std::string& AppPathsConfig::SavesPath() { return Values().savesPath; }
const std::string& AppPathsConfig::PhotosPath() { return Values().photosPath; }
const std::string& AppPathsConfig::SavedImagesPath() { return Values().savedImagesPath; }
const std::string& AppPathsConfig::DownloadsPath() { return Values().downloadsPath; }
const std::string& AppPathsConfig::StreamingAssetsPath() { return Values().streamingAssetsPath; }
const std::string& AppPathsConfig::ImagesFile() { return Values().imagesFile; }
const std::string& AppPathsConfig::PhotoFileList() { return Values().photoFileList; }
const std::string& AppPathsConfig::Host() { return Values().host; }
const std::string& AppPathsConfig::TermsUrl() { return Values().termsUrl; }

std::string AppPathsConfig::AdsSwitchUrl() { return AppConfig::AdsSwitchFolder() + "huawei/ads2.txt"; }

}  // namespace tesselka
