#pragma once
// A recycled row of two photo tiles (photos). Clearing the row hides its
// tiles and leaves it bound; hidden tiles drop their pictures.

#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "src/core/catalog/PhotoInfo.h"
#include "src/library/PhotoPreview.h"
#include "src/library/RowPass.h"

namespace tesselka {

class GroupOfMyPhotos : public engine::Component, public RecycledRow {
public:
    std::function<void(const PhotoInfo& photo, PhotoPreview& tile, GroupOfMyPhotos& row)> OnImageClick;

    // Set in the template: the row's tiles in order.
    std::vector<engine::Ref<PhotoPreview>> m_previews;

    int Index() const override { return m_index; }
    void SetIndex(int index) override;
    void Clear() override;

    bool Loaded() const;
    void AddPreview(const PhotoInfo& photo);
    void Subscribe();
    void OnImageClickHandler(const PhotoInfo& photo, PhotoPreview& tile);
    // Refills the tile when it shows another photo.
    void CheckPreview(int tile, const PhotoInfo& photo);
    // Hides the tile; the row goes when no tile is left.
    void ClearPreview(int tile);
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
