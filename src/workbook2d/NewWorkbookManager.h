#pragma once
// The 2D workbook's manager, as the rest of the application reaches it:
// it receives the picture to open and saves the open work. The grid
// board itself is built on it.

#include <memory>

#include "engine/runtime/Component.h"
#include "src/core/catalog/ImageInfo.h"
#include "src/core/catalog/ImageOpenType.h"
#include "src/core/works/ISavedWorkData.h"

namespace tesselka {

class NewWorkbookManager : public engine::Component {
public:
    static NewWorkbookManager* Instance() { return s_instance.Get(); }

    void Awake() override { s_instance = this; }
    // Receives the picture; the 2D workbook runs at 30 frames a second.
    virtual void Init(std::shared_ptr<ImageInfo> imageInfo, ImageOpenType imageOpenType,
                      std::shared_ptr<ISavedWorkData> savedWorkData);
    virtual void SaveWork(bool force);

    const std::shared_ptr<ImageInfo>& Picture() const { return m_imageInfo; }
    ImageOpenType OpenType() const { return m_openType; }
    const std::shared_ptr<ISavedWorkData>& SavedWork() const { return m_savedWorkData; }
    int SaveCount() const { return m_saveCount; }

private:
    static inline engine::Ref<NewWorkbookManager> s_instance;
    std::shared_ptr<ImageInfo> m_imageInfo;
    ImageOpenType m_openType = ImageOpenType::New;
    std::shared_ptr<ISavedWorkData> m_savedWorkData;
    int m_saveCount = 0;
};

}  // namespace tesselka
