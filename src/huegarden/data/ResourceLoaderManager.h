#pragma once
// All HueGarden downloads: the catalog files (no cache, tried again one
// frame after each failure until they arrive), and everything else cache
// first (a failure is reported once): string tables and images as received,
// zipped picture descriptions and vector shapes as the text of their first
// entry. Every load runs as a routine on the root object, so it ends with
// the HueGarden scene.
//
// Callbacks take an error text first: nothing on success, the reason on
// failure; the further arguments are the results (empty on failure).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/runtime/Routine.h"
#include "src/huegarden/data/BaseManager.h"

namespace huegarden {

class ResourceLoaderManager : public BaseManager {
public:
    using Bytes = std::vector<std::uint8_t>;
    using Error = std::optional<std::string>;
    using TextCallback = std::function<void(const Error& error, const std::string& text)>;
    using ColorfulCallback = std::function<void(const Error& error, const std::string& json, const Bytes& image)>;
    using PureVectorCallback =
        std::function<void(const Error& error, const std::string& json, const std::string& shapes, const Bytes& image)>;
    using TextureCallback = std::function<void(const Error& error, std::shared_ptr<engine::Texture2D> texture)>;

    using BaseManager::BaseManager;

    // Catalog files: the callback runs once, with the first answer that
    // arrives; failures are tried again every frame (picture lists log each
    // one). A URL that may never be requested fails at once, once.
    void LoadServerAlbumData(std::string url, TextCallback callback);
    engine::Routine LoadServerAlbumDataIEnumerator(std::string url, TextCallback callback);
    void LoadServerTextureItem(std::string url, TextCallback callback);
    engine::Routine LoadServerTextureItemIEnumerator(std::string url, TextCallback callback);

    // The string table, cache first.
    engine::Routine LoadServerCsv(std::string url, TextCallback callback);
    // A zipped picture description, cache first (the text of its first entry).
    void LoadTextureInfo(std::string localPath, std::string url, TextCallback callback);
    // A description and the picture's colour image.
    void LoadColorfulTextureInfo(std::string jsonUrl, std::string colorUrl, ColorfulCallback callback);
    // A region list, the vector shapes and the recolour image.
    void LoadPureVectorTextureInfo(std::string jsonUrl, std::string shapesUrl, std::string recolorUrl,
                                   PureVectorCallback callback);
    // An image, cache first, decoded into a texture.
    void LoadTexture2D(std::string localPath, std::string url, TextureCallback callback);
    engine::Routine LoadTexture2DIEnumerator(std::string localPath, std::string url, TextureCallback callback);

    static std::string GetMd5String(std::string_view text);

private:
    void Start(engine::Routine routine);
};

}  // namespace huegarden
