#pragma once
// The root object's way up: the share bridge, the library's main menu
// through the scene's window manager, the 2D workbook's manager, the 3D
// scene's navigation and the shared no-internet dialog.

#include "src/core/root/IGameScreens.h"

namespace tesselka {

class GameScreens : public IGameScreens {
public:
    void InitShare() override;
    bool OpenMainMenu(MainMenuPage page) override;
    void UpdateLibrary(std::shared_ptr<ImagesInfo> catalog) override;
    bool IsWorkbook2DReady() const override;
    void StartWorkbook2D(std::shared_ptr<ImageInfo> imageInfo, ImageOpenType imageOpenType,
                         std::shared_ptr<ISavedWorkData> savedWorkData) override;
    void StartWorkbook3D(std::shared_ptr<ImageInfo> imageInfo, std::shared_ptr<CashImage3D> model,
                         std::shared_ptr<SavedWorkData3D> savedWorkData, ImageOpenType imageOpenType) override;
    void ShowNoInternetDialog() override;
};

}  // namespace tesselka
