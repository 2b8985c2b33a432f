/*
 * Prepares the arguments for opening the workbook scene.
 */
#include "src/core/NavigationArgs.h"

#include "src/core/SavedWorkData.h"

namespace tesselka {

WorkbookNavigationArgs::WorkbookNavigationArgs(std::shared_ptr<tesselka::SavedWorkData> savedWorkData)
    : NavigationArgs(SceneType::Workbook, "2DScene"), SavedWorkData(std::move(savedWorkData)) {
    // Tests the member because the parameter was already moved from; a null work leaves ImageInfo
    // at its default.
    if (SavedWorkData) ImageInfo = SavedWorkData->GetImageInfo();
}

}  // namespace tesselka
