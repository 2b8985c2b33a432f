/*
 * Keeps the list of saved work ids, spreads it two ids to a row over recycled rows, and runs the
 * taps on them. Init only raises flags; Update acts on them in the next frame, Reinit reading the
 * ids and the base page asking FillRow or RecheckRow to put them into rows. A tap goes through
 * OnImageClickHandler to the enlarged tile and the action sheet, whose answer picks one of the
 * three button methods. m_lock and m_currentGroupIndex carry the state of that flow between the
 * calls.
 */
#include "src/library/NewMyWorksWindow.h"

#include <cmath>
#include <unordered_set>

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/core/services/MainMenuState.h"
#include "src/core/works/ISavedWorkData.h"
#include "src/library/BigPreview.h"
#include "src/library/LibraryServices.h"
#include "src/library/PreviewDrawing.h"

namespace tesselka {

// The first call asks for a full Reinit. Later calls keep the ids as they are and only note the
// row the list stands at, for a forced pass in Update. An empty list has no row to note, so
// nothing is requested.
void NewMyWorksWindow::Init() {
    m_currentGroupIndex = -1;
    if (!m_inited) {
        m_needReinit = true;
        m_inited = true;
    } else if (!m_saveIds.empty()) {
        m_needSelectIndex = ScrollRowIndex();
    }
}

void NewMyWorksWindow::Reinit() {
    std::vector<std::string> saves = LibraryServices::Current().GetSaves();
    // A work listed twice shows once, where it is newest.
    std::unordered_set<std::string> seen;
    // insert copies the id into the set, so moving the string into m_saveIds afterwards is sound.
    // The first occurrence wins: a, b, a becomes a, b.
    seen.reserve(saves.size());
    m_saveIds.clear();
    m_saveIds.reserve(saves.size());
    for (std::string& id : saves) {
        if (seen.insert(id).second) m_saveIds.push_back(std::move(id));
    }
    Layout();
    // This also runs after a delete, so removing the last work brings up the notice.
    preview::SetActive(m_noWorksBlock, m_saveIds.empty());
}

void NewMyWorksWindow::Update() {
    // Both requests are cleared before they are served, so one raised during the work survives to
    // the next frame. The refill comes first, so the row pass below sees the new ids.
    if (m_needReinit) {
        m_needReinit = false;
        Reinit();
    }
    if (m_needSelectIndex >= 0) {
        const int index = m_needSelectIndex;
        m_needSelectIndex = -1;
        OnSelectIndexHandler(index, true);
    }
    if (engine::GameObject* plane = m_blockPlane.Get()) {
        const engine::ui::ScrollRect* scroll = m_scrollRect.Get();
        const bool fast = scroll && std::fabs(scroll->Velocity().y) > kBlockSpeed;
        // SetActive is called only when the state changes, not on each frame of a fling.
        if (plane->ActiveSelf() != fast) plane->SetActive(fast);
    }
}

// The first row stands for the whole page; a destroyed first row counts as not loaded.
bool NewMyWorksWindow::Inited() const {
    if (m_imageGroups.empty() || m_saveIds.empty()) return false;
    const GroupOfMyWorks* first = m_imageGroups.front().Get();
    return first && first->Loaded();
}

std::vector<RecycledRow*> NewMyWorksWindow::RowList() const {
    std::vector<RecycledRow*> rows;
    rows.reserve(m_imageGroups.size());
    // Rows whose objects are gone are left out, so the result can be shorter than m_imageGroups
    // and a position in it need not match.
    for (const auto& row : m_imageGroups) {
        if (GroupOfMyWorks* r = row.Get()) rows.push_back(r);
    }
    return rows;
}

// Row k shows ids 2k and 2k + 1. With 7 ids, row 3 gets id 6 in its first tile and leaves the
// second empty. The cast holds because MakeRows puts only GroupOfMyWorks into the list that
// RowList hands out.
void NewMyWorksWindow::FillRow(RecycledRow& row, int k) {
    auto& group = static_cast<GroupOfMyWorks&>(row);
    const auto first = static_cast<std::size_t>(2 * k);
    if (first < m_saveIds.size()) group.AddPreview(m_saveIds[first]);
    if (first + 1 < m_saveIds.size()) group.AddPreview(m_saveIds[first + 1]);
    group.LoadIcons();
}

void NewMyWorksWindow::RecheckRow(RecycledRow& row, int k) {
    auto& group = static_cast<GroupOfMyWorks&>(row);
    const auto first = static_cast<std::size_t>(2 * k);
    if (first < m_saveIds.size()) group.CheckPreview(0, m_saveIds[first]);
    if (first + 1 < m_saveIds.size()) {
        group.CheckPreview(1, m_saveIds[first + 1]);
    } else {
        // An odd number of ids leaves the last row half filled. With 5 ids, row 2 keeps id 4 and
        // must drop whatever its second tile showed before, for instance after a delete.
        group.ClearPreview(1);
    }
    group.LoadIcons();
}

void NewMyWorksWindow::MakeRows(glm::vec2 rowSize) {
    engine::ui::RectTransform* parent = m_groupOfPreviewsParent.Get();
    if (!m_rowTemplate || !parent) {
        engine::Log::Error("NewMyWorksWindow: no row template or rows parent to make the rows with");
        return;
    }
    // The row's handler holds a Ref and tests it, so a tap that arrives after the page is
    // destroyed does nothing.
    engine::Ref<NewMyWorksWindow> self(this);
    for (int i = 0; i < rows::kRowsPerList; ++i) {
        GroupOfMyWorks* row = m_rowTemplate(&parent->gameObject());
        if (!row) continue;
        SetUpRow(*row, rowSize);
        row->OnImageClick = [self](const std::string& saveId, MyWorkPreview& tile, GroupOfMyWorks& from) {
            if (self) self->OnImageClickHandler(saveId, tile, from);
        };
        // Index -1 matches no place in the list, so a new row counts as free until a row pass
        // binds it.
        row->SetIndex(-1);
        m_imageGroups.emplace_back(row);
    }
}

// --- the tap flow --------------------------------------------------------------

void NewMyWorksWindow::OnImageClickHandler(const std::string& saveId, MyWorkPreview& tile, GroupOfMyWorks& row) {
    // A tap while a sheet is open would show another work over the sheet.
    if (m_lock) return;
    // The row's place has to be stored before DrawButtonClick, which refuses to open a sheet while
    // the index is negative.
    m_currentGroupIndex = PlaceOf(row);
    SelectPreview(saveId, tile);
    DrawButtonClick(saveId);
}

void NewMyWorksWindow::SelectPreview(const std::string& saveId, MyWorkPreview& tile) {
    if (BigPreview* preview = m_bigPreview.Get()) {
        preview->Init(engine::ui::RectTransform::Of(tile.gameObject()), tile.Texture(),
                      LibraryServices::Current().LoadById(saveId));
    }
}

void NewMyWorksWindow::DrawButtonClick(const std::string& saveId) {
    if (m_lock || m_currentGroupIndex < 0) return;
    m_lock = true;
    engine::Ref<NewMyWorksWindow> self(this);
    // The answer may come after this call has returned, so the id is captured by value and the
    // page through a Ref that is tested first. A reference to the id could dangle once the list is
    // rebuilt.
    LibraryServices::Current().ShowSavedWorkActionSheet([self, saveId](ActionSheetResult result) {
        if (!self) return;
        switch (result) {
            case ActionSheetResult::New: self->NewImageButtonClick(saveId); break;
            case ActionSheetResult::Continue: self->LoadButtonClick(saveId); break;
            case ActionSheetResult::Delete: self->DeleteButtonClick(saveId); break;
            default: self->CloseBigPreview(); break;
        }
        self->m_lock = false;
    });
}

// Returns a work only when both its record and its image info are there, so the callers
// dereference GetImageInfo without a test. The action text completes the warning's sentence.
std::shared_ptr<ISavedWorkData> NewMyWorksWindow::LoadOrRelease(const std::string& saveId, const char* action) {
    std::shared_ptr<ISavedWorkData> work = LibraryServices::Current().LoadById(saveId);
    if (work && work->GetImageInfo()) return work;
    engine::Log::Warning(std::string("My works: the saved work ") + saveId + " cannot be read; it does not " + action);
    CloseBigPreview();
    m_lock = false;
    return nullptr;
}

void NewMyWorksWindow::NewImageButtonClick(const std::string& saveId) {
    std::shared_ptr<ISavedWorkData> work = LoadOrRelease(saveId, "start again");
    if (!work) return;
    LibraryServices& services = LibraryServices::Current();
    services.ShowIntl();
    m_lock = true;
    engine::Log::Info("My works: " + work->GetImageInfo()->Id.value_or("") + " opens as Reopened");
    // The workbook gets its own copy of the image info, not the object that belongs to the loaded
    // record.
    services.StartWorkbook(std::make_shared<ImageInfo>(*work->GetImageInfo()), ImageOpenType::Reopened,
                           MainMenuPage::MyWorks, nullptr);
}

void NewMyWorksWindow::LoadButtonClick(const std::string& saveId) {
    m_lock = true;
    std::shared_ptr<ISavedWorkData> work = LoadOrRelease(saveId, "continue");
    if (!work) return;
    LibraryServices& services = LibraryServices::Current();
    services.ShowIntl();
    // The menu state is written before the workbook starts. The work's id and image id must also
    // be read before the last line, because that call moves the pointer away.
    MainMenuState::LastPage = MainMenuPage::MyWorks;
    MainMenuState::ImageId = work->GetImageInfo()->Id;
    MainMenuState::WorkId = work->Id();
    engine::Log::Info("My works: " + work->Id() + " opens as Continued");
    services.StartWorkbook(std::move(work), ImageOpenType::Continued, nullptr);
}

void NewMyWorksWindow::DeleteButtonClick(const std::string& saveId) {
    CloseBigPreview();
    engine::Ref<NewMyWorksWindow> self(this);
    LibraryServices::Current().ShowDeleteDialog([self, saveId](bool confirmed) {
        if (!self || !confirmed) return;
        LibraryServices::Current().Delete(saveId);
        engine::Log::Info("My works: deleted the saved work " + saveId);
        // No row is picked any more: after the delete the old place may hold another work or none.
        // Reinit then reads the ids anew instead of erasing one from the list.
        self->m_currentGroupIndex = -1;
        self->m_lock = false;
        self->Reinit();
    });
}

}  // namespace tesselka
