/*
 * Ties the 2D workbook to navigation: arrival records the page and picture for the menu, and
 * leaving saves the work and releases the back button.
 */
#include "src/workbook2d/WorkbookScene.h"

#include "engine/runtime/Runtime.h"
#include "src/core/services/MainMenuState.h"
#include "src/workbook2d/NewWorkbookManager.h"

namespace tesselka {

void WorkbookScene::BackButtonActions() {
    NavigationService::Navigate(std::make_shared<MenuNavigationArgs>(), true);
}

void WorkbookScene::OnNavigatedTo(std::shared_ptr<NavigationArgs> args) {
    auto workbook = std::dynamic_pointer_cast<WorkbookNavigationArgs>(args);
    // Null or foreign arguments leave the menu state untouched.
    if (!workbook) return;
    if (!workbook->SavedWorkData) {
        MainMenuState::LastPage = workbook->Page;
        // Without ImageInfo the id is cleared, so no earlier picture's id lingers.
        MainMenuState::ImageId = workbook->ImageInfo ? workbook->ImageInfo->Id : std::nullopt;
        MainMenuState::WorkId.reset();
    } else {
        engine::Runtime::Current().UnloadUnusedAssets();
    }
}

void WorkbookScene::OnNavigatedFrom() {
    if (NewWorkbookManager* manager = NewWorkbookManager::Instance()) manager->SaveWork(false);
    UnsubscribeBackButton();
}

}  // namespace tesselka
