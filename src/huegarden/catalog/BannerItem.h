#pragma once
// One banner of the catalog's carousel, as the album configuration gives
// it: its picture and where a tap on it jumps.

#include <optional>
#include <string>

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
