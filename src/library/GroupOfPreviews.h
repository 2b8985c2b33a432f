#pragma once
// A recycled row of two catalog picture tiles (library strips and category
// pages). A tile refilled with the picture it already shows keeps its
// loaded icon.

#include <functional>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "src/core/catalog/ImageInfo.h"
#include "src/library/ImagePreview.h"
#include "src/library/RowPass.h"

namespace tesselka {

class GroupOfPreviews : public engine::Component, public RecycledRow {
public:
    std::function<void(const ImageInfo& picture, ImagePreview& tile, GroupOfPreviews& row)> OnImageClick;

    // Set in the template: the row's tiles in order.
    std::vector<engine::Ref<ImagePreview>> m_previews;

    int Index() const override { return m_index; }
    void SetIndex(int index) override;
    void Clear() override;

    bool Loaded() const;
    void AddPreview(const ImageInfo& picture);
    void Subscribe();
    void OnImageClickHandler(const ImageInfo& picture, ImagePreview& tile);
    void LoadIcons();
    void UnloadIcons();

private:
    engine::Routine LoadIconsRoutine();

    int m_index = -1;
    int m_emptyIndex = 0;
    bool m_subscribed = false;
    engine::RoutineHandle m_loading;
};

}  // namespace tesselka
