#pragma once
// The my works page: every saved work of every picture, newest first, two
// tiles to a row in ten recycled rows, or a notice when there are none. A
// tap opens the sheet to continue, restart or delete the work over the
// enlarged tile; a fast fling blocks taps, so that it cannot open a work.
//
// A work whose record cannot be read is not opened: continuing or
// restarting it logs, closes the enlarged tile and frees the page (it can
// still be deleted).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/Object.h"
#include "src/library/GroupOfMyWorks.h"
#include "src/library/SavedListPage.h"

namespace tesselka {

class ISavedWorkData;

class NewMyWorksWindow : public SavedListPage {
public:
    // Fling speeds beyond this (content units a second) block taps.
    static constexpr float kBlockSpeed = 500.0f;

    std::optional<std::string> WindowName() const override { return "mainMenu_worksTab"; }

    // Set in the scene.
    std::function<GroupOfMyWorks*(engine::GameObject* parent)> m_rowTemplate;
    engine::Ref<engine::GameObject> m_noWorksBlock;
    engine::Ref<engine::GameObject> m_blockPlane;

    void Update() override;

    // Before the page is shown: fills it on the next frame the first time,
    // later refreshes the rows where the list stands.
    void Init();
    void Reinit();
    // The first row has loaded; false while the page has no rows.
    bool Inited() const;

    // The tap flow.
    void OnImageClickHandler(const std::string& saveId, MyWorkPreview& tile, GroupOfMyWorks& row);
    void SelectPreview(const std::string& saveId, MyWorkPreview& tile);
    void DrawButtonClick(const std::string& saveId);
    void NewImageButtonClick(const std::string& saveId);
    void LoadButtonClick(const std::string& saveId);
    void DeleteButtonClick(const std::string& saveId);

    const std::vector<std::string>& SaveIds() const { return m_saveIds; }
    const std::vector<engine::Ref<GroupOfMyWorks>>& Rows() const { return m_imageGroups; }
    int NeedSelectIndex() const { return m_needSelectIndex; }

protected:
    int ItemCount() const override { return static_cast<int>(m_saveIds.size()); }
    std::vector<RecycledRow*> RowList() const override;
    void FillRow(RecycledRow& row, int k) override;
    void RecheckRow(RecycledRow& row, int k) override;
    bool HasRows() const override { return !m_imageGroups.empty(); }
    void MakeRows(glm::vec2 rowSize) override;

private:
    // The work, or none (logged, the page freed) when it cannot be read.
    std::shared_ptr<ISavedWorkData> LoadOrRelease(const std::string& saveId, const char* action);

    std::vector<std::string> m_saveIds;
    std::vector<engine::Ref<GroupOfMyWorks>> m_imageGroups;
    int m_needSelectIndex = -1;
};

}  // namespace tesselka
