#pragma once
// Textures and sprites of the built-in folder by resource path: the path
// names a PNG file relative to the folder, without its extension
// ("number_zero" is <built-in>/number_zero.png). Each path is decoded once
// and the same texture is handed to every later caller; its pixels stay
// readable, so callers may copy them. The textures repeat, filter
// bilinearly and carry mipmaps, as imported art does.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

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

    // Forgets every loaded texture and sprite (tests; a changed built-in folder).
    static void UnloadAll();
};

}  // namespace engine
