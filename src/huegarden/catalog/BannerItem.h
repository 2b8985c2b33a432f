#pragma once
// One banner of the catalog's carousel, as the album configuration gives
// it: its picture and where a tap on it jumps.

#include <memory>
#include <optional>
#include <string>

#include "engine/render/Texture2D.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "src/huegarden/catalog/CatalogTypes.h"

namespace huegarden {

class BannerItem {
public:
    BannerItem(std::string bannerName, std::string folderName, std::string pictureName, BannerJumpType bannerJumpType,
               std::optional<std::string> albumName, std::optional<std::string> textureInfoName,
               std::optional<std::string> themeName)
        : bannerName(std::move(bannerName)),
          folderName(std::move(folderName)),
          pictureName(std::move(pictureName)),
          bannerJumpType(bannerJumpType),
          albumName(std::move(albumName)),
          textureInfoName(std::move(textureInfoName)),
          themeName(std::move(themeName)) {}

    static constexpr const char* kLoading = "node_loading";
    static constexpr const char* kPicture = "img_banner";

    // Remembers the banner's object and loads its picture into it, always
    // from the default content server; a failed load is logged and the
    // banner keeps its loading look.
    void Init(engine::GameObject* node);
    // The banner's picture once loaded, or none.
    std::shared_ptr<engine::Texture2D> Picture() const;

    std::string bannerName;
    std::string folderName;
    std::string pictureName;  // without ".png"
    BannerJumpType bannerJumpType = BannerJumpType::Normal;
    std::optional<std::string> albumName;        // PlayGame and Themes jumps
    std::optional<std::string> textureInfoName;  // PlayGame
    std::optional<std::string> themeName;        // Themes
    engine::Ref<engine::GameObject> bannerNode;  // the banner's object once made
};

}  // namespace huegarden
