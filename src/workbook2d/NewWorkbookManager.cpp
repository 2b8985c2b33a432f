#include "src/workbook2d/NewWorkbookManager.h"

#include "engine/log/Log.h"
#include "engine/runtime/Time.h"

namespace tesselka {

void NewWorkbookManager::Init(std::shared_ptr<ImageInfo> imageInfo, ImageOpenType imageOpenType,
                              std::shared_ptr<ISavedWorkData> savedWorkData) {
    m_imageInfo = std::move(imageInfo);
    m_openType = imageOpenType;
    m_savedWorkData = std::move(savedWorkData);
    engine::Time::SetTargetFrameRate(30);
    engine::Log::Info("Workbook opens " + (m_imageInfo ? m_imageInfo->ToString() : std::string("no picture")));
}

void NewWorkbookManager::SaveWork(bool) { ++m_saveCount; }

}  // namespace tesselka
