#pragma once
// The navigation arguments of "3DScene": the picture, its cached voxel
// model, the saved 3D work (none for a new one) and how it is opened.

#include <memory>

#include "src/core/catalog/CashImage3D.h"
#include "src/core/catalog/ImageInfo.h"
#include "src/core/catalog/ImageOpenType.h"
#include "src/core/services/NavigationArgs.h"
#include "src/core/works/SavedWorkData3D.h"

namespace tesselka {

class GameNavigationArgs : public NavigationArgs {
public:
    GameNavigationArgs(std::shared_ptr<tesselka::ImageInfo> imageInfo, std::shared_ptr<CashImage3D> model,
                       std::shared_ptr<SavedWorkData3D> savedWorkData, ImageOpenType openType)
        : NavigationArgs(SceneType::Game, "3DScene"),
          ImageInfo(std::move(imageInfo)),
          Model(std::move(model)),
          SavedWorkData(std::move(savedWorkData)),
          OpenType(openType) {}

    std::shared_ptr<tesselka::ImageInfo> ImageInfo;
    std::shared_ptr<CashImage3D> Model;
    std::shared_ptr<SavedWorkData3D> SavedWorkData;
    ImageOpenType OpenType;
};

}  // namespace tesselka
