/*
 * Builds workbook arguments from a saved work, which needs the full SavedWorkData type.
 */
#include "src/core/services/NavigationArgs.h"

#include "src/core/works/SavedWorkData.h"

namespace tesselka {

WorkbookNavigationArgs::WorkbookNavigationArgs(std::shared_ptr<tesselka::SavedWorkData> savedWorkData)
    : NavigationArgs(SceneType::Workbook, "2DScene"), SavedWorkData(std::move(savedWorkData)) {
    // Tests the member, because the parameter has been moved from; without a work the picture
    // stays null.
    if (SavedWorkData) ImageInfo = SavedWorkData->GetImageInfo();
}

}  // namespace tesselka
