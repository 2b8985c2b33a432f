/*
 * Carries the root object's requests up to the windows and workbooks that act on them. The class
 * keeps no state: each singleton is looked up at the moment of the call, because the window
 * manager, its menu or the 2D manager may not exist yet. A 2D start hands its data straight to a
 * live manager, while a 3D start wraps it in navigation arguments.
 */
#include "src/app/GameScreens.h"

#include "src/core/services/NavigationService.h"
#include "src/platform/ShareWrapper.h"
#include "src/ui/DialogToolWrapper.h"
#include "src/ui/MainMenuBase.h"
#include "src/ui/WindowManager.h"
#include "src/workbook2d/NewWorkbookManager.h"
#include "src/workbook3d/GameNavigationArgs.h"

namespace tesselka {

void GameScreens::InitShare() { ShareWrapper::Init(); }

bool GameScreens::OpenMainMenu(MainMenuPage page) {
    // False means that there was no window manager or that it gave no menu; Init has then not run.
    WindowManager* windows = WindowManager::Instance();
    MainMenuBase* menu = windows ? windows->OpenMainMenu() : nullptr;
    if (!menu) return false;
    menu->Init(page);
    return true;
}

void GameScreens::UpdateLibrary(std::shared_ptr<ImagesInfo> catalog) {
    WindowManager* windows = WindowManager::Instance();
    if (!windows) return;
    if (MainMenuBase* menu = windows->GetMainMenu()) menu->UpdateLibrary(std::move(catalog));
}

bool GameScreens::IsWorkbook2DReady() const { return NewWorkbookManager::Instance() != nullptr; }

void GameScreens::StartWorkbook2D(std::shared_ptr<ImageInfo> imageInfo, ImageOpenType imageOpenType,
                                  std::shared_ptr<ISavedWorkData> savedWorkData) {
    // Without a manager the request is dropped silently, so IsWorkbook2DReady should be true
    // before this call.
    if (NewWorkbookManager* manager = NewWorkbookManager::Instance()) {
        manager->Init(std::move(imageInfo), imageOpenType, std::move(savedWorkData));
    }
}

void GameScreens::StartWorkbook3D(std::shared_ptr<ImageInfo> imageInfo, std::shared_ptr<CashImage3D> model,
                                  std::shared_ptr<SavedWorkData3D> savedWorkData, ImageOpenType imageOpenType) {
    NavigationService::Navigate(std::make_shared<GameNavigationArgs>(std::move(imageInfo), std::move(model),
                                                                     std::move(savedWorkData), imageOpenType),
                                true);
}

void GameScreens::ShowNoInternetDialog() { DialogToolWrapper::ShowNoInternetDialog(); }

}  // namespace tesselka
