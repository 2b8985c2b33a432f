#pragma once
// Textures and sprites of the built-in folder by resource path: the path
// names a PNG file relative to the folder, without its extension
// ("number_zero" is <built-in>/number_zero.png). Each path is decoded once
// and the same texture is handed to every later caller; its pixels stay
// readable, so callers may copy them. The textures repeat, filter
// bilinearly and carry mipmaps, as imported art does.
//
// The textures of a folder named with AddAtlasFolder are also packed, as
// they load, into atlas pages of that folder (TextureAtlas): each is still
// its own texture, by its own path, and shaders that declare their texture
// "atlas" draw it from the shared page.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureAtlas.h"

namespace engine {

class Resources {
public:
    // The largest file and picture side a resource may have; built-in art
    // is small, so anything beyond is a broken file.
    static constexpr std::uintmax_t kMaxFileBytes = 16 * 1024 * 1024;
    static constexpr int kMaxSide = 4096;

    // Nothing (logged once per path) when the path is not a plain relative
    // path, or no PNG of that name exists or decodes.
    static std::shared_ptr<Texture2D> LoadTexture(std::string_view resourcePath);
    // The whole texture at the path as a sprite, pivot in the middle, made
    // once per path and pixels-per-unit.
    static std::shared_ptr<Sprite> LoadSprite(std::string_view resourcePath, float pixelsPerUnit = 100.0f);

    // The file a resource path names (whether or not it exists); empty for
    // a path that may not be used.
    static std::filesystem::path FileOf(std::string_view resourcePath);

    // Textures under the folder (resource paths "<folder>/...") load as
    // regions of the folder's atlas pages; the ones loaded before stay as
    // they are. A folder named twice is one atlas; an invalid name is
    // ignored (logged).
    static void AddAtlasFolder(std::string_view folder);
    // The pages of the folder's atlas so far; none before a texture of it loads.
    static std::vector<std::shared_ptr<Texture2D>> AtlasPages(std::string_view folder);

    // Forgets every loaded texture, sprite and atlas page (tests; a changed
    // built-in folder). The atlas folders stay named.
    static void UnloadAll();
};

}  // namespace engine
