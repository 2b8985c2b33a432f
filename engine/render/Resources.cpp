/*
 * Loads PNG files of the built-in folder into textures and sprites and keeps them in one cache,
 * which is emptied when that folder changes. A load checks the path, reads and decodes the file,
 * packs the texture into an atlas when its path lies in an atlas folder, and only then stores it.
 * Failed loads are not stored, just the fact that they were reported, so a later call tries again.
 * Atlas folders live outside the cache and have to be named before the textures they should hold
 * are loaded.
 */
#include "engine/render/Resources.h"

#include <png.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Cache {
    fs::path folder;  // the built-in folder the entries came from
    std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> textures;
    std::map<std::pair<std::string, float>, std::shared_ptr<Sprite>> sprites;
    std::set<std::string, std::less<>> reported;
    std::map<std::string, TextureAtlas, std::less<>> atlases;
};

// The folders whose textures are packed; configuration, kept across unloads.
std::set<std::string, std::less<>>& AtlasFolders() {
    static std::set<std::string, std::less<>> folders;
    return folders;
}

// The atlas folder that holds the path (its longest match), or nothing.
const std::string* AtlasFolderOf(std::string_view resourcePath) {
    const std::string* found = nullptr;
    for (const std::string& folder : AtlasFolders()) {
        // The slash test keeps "art" from matching "artwork/tree"; with both "art" and "art/ui"
        // named, "art/ui/button" goes to "art/ui".
        if (resourcePath.size() > folder.size() + 1 && resourcePath.compare(0, folder.size(), folder) == 0 &&
            resourcePath[folder.size()] == '/' && (!found || folder.size() > found->size())) {
            found = &folder;
        }
    }
    return found;
}

Cache& GetCache() {
    static Cache cache;
    const fs::path folder = storage::Paths::BuiltinFolder();
    // The cache is reset in place, so a reference to it that a caller already holds stays valid,
    // though its entries are gone.
    if (cache.folder != folder) {
        cache = Cache();
        cache.folder = folder;
    }
    return cache;
}

void ReportOnce(Cache& cache, std::string_view path, const std::string& message) {
    if (cache.reported.insert(std::string(path)).second) Log::Error(message);
}

bool PlainRelativePath(const fs::path& path) {
    // A root name is checked on its own because a Windows path such as "C:tree" has one without
    // being absolute.
    if (path.empty() || path.is_absolute() || path.has_root_name()) return false;
    for (const auto& part : path) {
        if (part == ".." || part == ".") return false;
    }
    return true;
}

// The PNG's pixels bottom row first (files store the top row first), or
// nothing when the bytes are not a PNG of an allowed size.
bool DecodePng(const std::vector<std::uint8_t>& bytes, int& width, int& height, std::vector<Color32>& pixels,
               std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = image.message;
        return false;
    }
    // The size comes from the header, so it is checked before a pixel buffer is allocated for it.
    if (image.width == 0 || image.height == 0 || image.width > static_cast<png_uint_32>(Resources::kMaxSide) ||
        image.height > static_cast<png_uint_32>(Resources::kMaxSide)) {
        error = "a size of " + std::to_string(image.width) + "x" + std::to_string(image.height) + " is not allowed";
        png_image_free(&image);
        return false;
    }
    // The row stride depends on the format, so this comes before it is computed.
    image.format = PNG_FORMAT_RGBA;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Color32{});
    // A negative stride makes libpng fill the buffer from its last row up, while it is still given
    // the buffer's start: a picture 3 wide gives -12, and the file's top row ends up last.
    const png_int_32 rowStride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), rowStride, nullptr)) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

}  // namespace

fs::path Resources::FileOf(std::string_view resourcePath) {
    const fs::path relative{std::string(resourcePath)};
    if (!PlainRelativePath(relative)) return {};
    // The extension is appended, not replaced, so a dotted name keeps all its parts: "tree.big"
    // names "tree.big.png".
    return storage::Paths::BuiltinFolder() / (relative.string() + ".png");
}

std::shared_ptr<Texture2D> Resources::LoadTexture(std::string_view resourcePath) {
    Cache& cache = GetCache();
    if (auto it = cache.textures.find(resourcePath); it != cache.textures.end()) return it->second;
    const fs::path file = FileOf(resourcePath);
    if (file.empty()) {
        ReportOnce(cache, resourcePath, "Resources: '" + std::string(resourcePath) + "' is not a resource path");
        return nullptr;
    }
    if (!storage::FileExists(file)) {
        ReportOnce(cache, resourcePath, "Resources: no texture at resource path '" + std::string(resourcePath) + "' (" +
                                            file.string() + ")");
        return nullptr;
    }
    auto bytes = storage::ReadFile(file, kMaxFileBytes);
    if (!bytes) {
        ReportOnce(cache, resourcePath, "Resources: cannot read " + file.string());
        return nullptr;
    }
    int width = 0, height = 0;
    std::vector<Color32> pixels;
    std::string error;
    if (!DecodePng(*bytes, width, height, pixels, error)) {
        ReportOnce(cache, resourcePath, "Resources: " + file.string() + " is not a usable PNG: " + error);
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(0, 0, TextureFormat::RGBA32, true);
    texture->SetName(std::string(resourcePath));
    if (!texture->ReplaceContent(width, height, TextureFormat::RGBA32, std::move(pixels))) return nullptr;
    if (const std::string* folder = AtlasFolderOf(resourcePath)) {
        auto atlas = cache.atlases.find(*folder);
        if (atlas == cache.atlases.end()) atlas = cache.atlases.emplace(*folder, TextureAtlas(*folder)).first;
        // One too large for a cell simply stays on its own.
        atlas->second.Pack(*texture);
    }
    cache.textures.emplace(std::string(resourcePath), texture);
    return texture;
}

std::shared_ptr<Sprite> Resources::LoadSprite(std::string_view resourcePath, float pixelsPerUnit) {
    Cache& cache = GetCache();
    // One texture serves the sprites of every pixels-per-unit value; only the sprite is made per
    // value.
    const auto key = std::make_pair(std::string(resourcePath), pixelsPerUnit);
    if (auto it = cache.sprites.find(key); it != cache.sprites.end()) return it->second;
    std::shared_ptr<Texture2D> texture = LoadTexture(resourcePath);
    if (!texture) return nullptr;
    std::shared_ptr<Sprite> sprite = Sprite::Create(texture, pixelsPerUnit);
    if (sprite) cache.sprites.emplace(key, sprite);
    return sprite;
}

void Resources::AddAtlasFolder(std::string_view folder) {
    while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
    // Trailing slashes are gone by now, so "ui/" and "ui" are one folder; "/" becomes empty and is
    // refused.
    if (!PlainRelativePath(fs::path(std::string(folder)))) {
        Log::Error("Resources: '" + std::string(folder) + "' cannot be an atlas folder");
        return;
    }
    AtlasFolders().emplace(folder);
}

std::vector<std::shared_ptr<Texture2D>> Resources::AtlasPages(std::string_view folder) {
    Cache& cache = GetCache();
    // Looked up as stored, so the name is given without a trailing slash.
    auto it = cache.atlases.find(folder);
    return it == cache.atlases.end() ? std::vector<std::shared_ptr<Texture2D>>{} : it->second.Pages();
}

void Resources::UnloadAll() {
    Cache& cache = GetCache();
    // The folder is put back so that the next GetCache does not see a change and reset again.
    // Textures still held elsewhere live on, but a later load makes new ones.
    const fs::path folder = cache.folder;
    cache = Cache();
    cache.folder = folder;
}

}  // namespace engine
