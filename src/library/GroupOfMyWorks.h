#pragma once
// A recycled row of two saved-work tiles (my works). Clearing the row
// unbinds it, so a row left over after a delete disappears.

#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "src/library/MyWorkPreview.h"
#include "src/library/RowPass.h"

namespace tesselka {

class GroupOfMyWorks : public engine::Component, public RecycledRow {
public:
    std::function<void(const std::string& saveId, MyWorkPreview& tile, GroupOfMyWorks& row)> OnImageClick;

    // Set in the template: the row's tiles in order.
    std::vector<engine::Ref<MyWorkPreview>> m_previews;

    int Index() const override { return m_index; }
    void SetIndex(int index) override;
    void Clear() override;

    bool Loaded() const;
    void AddPreview(const std::string& saveId);
    void Subscribe();
    void OnImageClickHandler(const std::string& saveId, MyWorkPreview& tile);
    // Refills the tile when it shows another work.
    void CheckPreview(int tile, const std::string& saveId);
    // Hides the tile; the row goes when no tile is left.
    void ClearPreview(int tile);
    void LoadIcons();
    // Work tiles keep their pictures while bound.
    void UnloadIcons() {}

private:
    engine::Routine LoadIconsRoutine();

    int m_index = -1;
    int m_emptyIndex = 0;
    bool m_subscribed = false;
    engine::RoutineHandle m_loading;
};

}  // namespace tesselka
