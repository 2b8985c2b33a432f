#pragma once
// What the root object asks of the layers above the core: the share
// bridge, the library's main menu, the two workbooks and the shared
// no-internet dialog. Those layers own the screens; the composition root
// of the application implements this on top of them and hands it to
// MainManager before the first scene loads, so the core never includes a
// layer above its own.

#include <memory>

#include "src/core/catalog/CashImage3D.h"
#include "src/core/catalog/ImageInfo.h"
#include "src/core/catalog/ImageOpenType.h"
#include "src/core/catalog/ImagesInfo.h"
#include "src/core/services/MainMenuPage.h"
#include "src/core/works/ISavedWorkData.h"
#include "src/core/works/SavedWorkData3D.h"

namespace tesselka {

class IGameScreens {
public:
    virtual ~IGameScreens() = default;

    // Start-up step 1: the share bridge forgets what an earlier share left.
    virtual void InitShare() = 0;
    // Opens the loaded library scene's main menu on a page; false when the
    // scene has no main menu.
    virtual bool OpenMainMenu(MainMenuPage page) = 0;
    // Re-initializes the open library with a refreshed catalog; nothing
    // when no main menu is open.
    virtual void UpdateLibrary(std::shared_ptr<ImagesInfo> catalog) = 0;
    // True once the loaded "2DScene" has its workbook manager.
    virtual bool IsWorkbook2DReady() const = 0;
    // Hands the picture to the 2D workbook (IsWorkbook2DReady first).
    virtual void StartWorkbook2D(std::shared_ptr<ImageInfo> imageInfo, ImageOpenType imageOpenType,
                                 std::shared_ptr<ISavedWorkData> savedWorkData) = 0;
    // Navigates to "3DScene" with the picture, its model and its saved work.
    virtual void StartWorkbook3D(std::shared_ptr<ImageInfo> imageInfo, std::shared_ptr<CashImage3D> model,
                                 std::shared_ptr<SavedWorkData3D> savedWorkData, ImageOpenType imageOpenType) = 0;
    virtual void ShowNoInternetDialog() = 0;
};

}  // namespace tesselka
