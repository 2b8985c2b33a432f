/*
 * Drives pages made of picture strips in which a small set of row objects is reused. A scroll
 * position becomes an offset, then a row index, and a row pass moves and refills the rows from the
 * strip's picture list. MakeStripArrays has to run before MakeRows, and row sizes and counts must
 * be set before rows are placed. A tap takes the other path: it locks the page, offers a choice if
 * a saved work exists, and starts the workbook. Strip offsets are kept in a process-wide map
 * beforehand, so a page built later can return to them.
 */
#include "src/library/CategoryListPage.h"

#include <algorithm>
#include <exception>
#include <map>
#include <utility>

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Settings.h"
#include "src/core/content/DataManager.h"
#include "src/core/services/MainMenuState.h"
#include "src/core/works/SavedWorksList.h"
#include "src/library/BigPreview.h"
#include "src/library/GetNameScript.h"
#include "src/library/LevelProgressControl.h"
#include "src/library/LibraryServices.h"

namespace tesselka {
namespace {

// Rows and Pictures return references, so an invalid strip needs empty lists that outlive the
// call.
const std::vector<engine::Ref<GroupOfPreviews>> kNoRows;
const std::vector<ImageInfo> kNoPictures;

// The strips' places kept across the workbook's scene, by list direction
// (the library's strips run across, the category pages down) and strip;
// they last for the process, as the menu's last page and picture do.
std::map<std::pair<bool, int>, float>& KeptOffsets() {
    static std::map<std::pair<bool, int>, float> kept;
    return kept;
}
// The place of the page's own scroll among the kept ones: no strip has it.
constexpr int kPageEntry = -1;

// How far a vertical scroll's content stands scrolled down.
float VerticalOffset(const engine::ui::ScrollRect& scroll) {
    const engine::ui::RectTransform* content = scroll.Content();
    return content ? content->AnchoredPosition().y : 0.0f;
}

}  // namespace

void CategoryListPage::Awake() {
    if (DataManager* data = DataManager::Instance()) {
        m_dataManager = data;
        // The listener holds a Ref instead of a plain pointer, so a call that comes after the page
        // is gone does nothing.
        engine::Ref<CategoryListPage> self(this);
        m_internetToken = data->OnInternetAppeared.AddListener([self] {
            if (self) self->OnInternetAppearedHandler();
        });
    }
}

void CategoryListPage::OnDestroy() {
    if (DataManager* data = m_dataManager.Get()) data->OnInternetAppeared.RemoveListener(m_internetToken);
    m_internetToken = 0;
}

// Judged by the first row of the first strip alone. It stays false until that row exists and
// reports itself loaded, whatever the other strips hold.
bool CategoryListPage::Inited() const {
    if (m_imageGroups.empty() || m_imageGroups.front().empty()) return false;
    const GroupOfPreviews* first = m_imageGroups.front().front().Get();
    return first && first->Loaded();
}

const std::vector<engine::Ref<GroupOfPreviews>>& CategoryListPage::Rows(int strip) const {
    return ValidStrip(strip) ? m_imageGroups[static_cast<std::size_t>(strip)] : kNoRows;
}

const std::vector<ImageInfo>& CategoryListPage::Pictures(int strip) const {
    return ValidStrip(strip) ? m_images[static_cast<std::size_t>(strip)] : kNoPictures;
}

void CategoryListPage::MakeStripArrays(std::size_t count) {
    // The rows of an earlier build go with it, also those of a category
    // that has no pictures now.
    for (auto& strip : m_imageGroups) {
        for (auto& row : strip) {
            if (row) engine::Destroy(&row->gameObject());
        }
    }
    // All per-strip arrays get the same length here, so one check of the strip number covers them
    // all. Negative values mean not known yet: ScrollRowIndex tests the row size for that, and
    // Update tests the current index.
    m_images.assign(count, {});
    m_imageGroups.assign(count, {});
    m_pairsCount.assign(count, -1);
    m_previewSize.assign(count, -1.0f);
    m_currentGroupIndex.assign(count, -1);
    m_pendingShow.assign(count, std::nullopt);
}

// Fills a strip with its fixed number of row objects, however many pictures it has. Rows of an
// earlier call are destroyed first, so calling again replaces them. The rows stay empty until a
// row pass gives them places and pictures.
void CategoryListPage::MakeRows(int strip, engine::GameObject* parent, const RowTemplate& rowTemplate,
                                glm::vec2 rowSize, engine::ui::ScrollRect* scroll) {
    if (!ValidStrip(strip) || !parent || !rowTemplate) return;
    auto& rows = m_imageGroups[static_cast<std::size_t>(strip)];
    for (auto& row : rows) {
        if (row) engine::Destroy(&row->gameObject());
    }
    rows.clear();
    engine::Ref<CategoryListPage> self(this);
    engine::Ref<engine::ui::ScrollRect> scrollRef(scroll);
    for (int i = 0; i < rows::kRowsPerList; ++i) {
        GroupOfPreviews* row = rowTemplate(parent);
        if (!row) continue;
        engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(row->gameObject());
        row->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        row->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        if (rect) rect->SetSizeDelta(rowSize);
        row->gameObject().SetActive(true);
        // The strip number is stored in the handler, so a tap tells the page which strip it came
        // from. Page and scroll are held as Refs because either may be gone by then.
        row->OnImageClick = [self, strip, scrollRef](const ImageInfo& picture, ImagePreview& tile, GroupOfPreviews& from) {
            if (self) self->OnImageClickHandler(picture, tile, from, strip, scrollRef.Get());
        };
        row->SetIndex(-1);
        rows.emplace_back(row);
    }
}

// Finds the row of the picture last opened. Two pictures share a row, so the picture at place 7 is
// in row 3. With no such picture, or one that is not in this list, the strip starts at row 0.
int CategoryListPage::StartingRow(const std::vector<ImageInfo>& pictures) {
    if (!MainMenuState::ImageId) return 0;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (pictures[i].Id == MainMenuState::ImageId) return static_cast<int>(i / 2);
    }
    return 0;
}

// Measured along the list's direction. Without a viewport of its own, the scroll's own rectangle
// stands in, and 0 is returned if there is none either.
float CategoryListPage::ViewportLength(const engine::ui::ScrollRect& scroll) const {
    const engine::ui::RectTransform* view = scroll.Viewport();
    if (!view) view = engine::ui::RectTransform::Of(scroll.gameObject());
    if (!view) return 0.0f;
    const engine::Rect rect = view->GetRect();
    return VerticalList() ? rect.height : rect.width;
}

float CategoryListPage::ContentLength(const engine::ui::ScrollRect& scroll) const {
    const engine::ui::RectTransform* content = scroll.Content();
    if (!content) return 0.0f;
    const engine::Rect rect = content->GetRect();
    return VerticalList() ? rect.height : rect.width;
}

// Sets row k at its distance from the start of the strip. In a vertical list the distance is
// negated, because y grows upwards and the rows run down.
void CategoryListPage::PlaceRow(GroupOfPreviews& row, int strip, int k) const {
    engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(row.gameObject());
    if (!rect) return;
    const float along = rows::RowOffset(k, m_previewSize[static_cast<std::size_t>(strip)], m_delta);
    rect->SetAnchoredPosition(VerticalList() ? glm::vec2(0.0f, -along) : glm::vec2(along, 0.0f));
}

// Runs one row pass for the strip with the given index at its start. The pass decides which rows
// change, and the two hooks tell it how to fill a row and where to put it. Row objects that no
// longer exist are left out.
void CategoryListPage::OnSelectIndexHandler(int index, int strip, engine::ui::ScrollRect*, bool force) {
    if (!ValidStrip(strip)) return;
    const auto s = static_cast<std::size_t>(strip);
    try {
        std::vector<RecycledRow*> rows;
        rows.reserve(m_imageGroups[s].size());
        for (const auto& row : m_imageGroups[s]) {
            if (GroupOfPreviews* r = row.Get()) rows.push_back(r);
        }
        const std::vector<ImageInfo>& pictures = m_images[s];
        RowPassHooks hooks;
        // Row k shows pictures 2k and 2k + 1. With 9 pictures, row 4 gets only picture 8, since
        // the second check fails for 9.
        hooks.fill = [&pictures](RecycledRow& row, int k) {
            auto& group = static_cast<GroupOfPreviews&>(row);
            const auto first = static_cast<std::size_t>(2 * k);
            if (first < pictures.size()) group.AddPreview(pictures[first]);
            if (first + 1 < pictures.size()) group.AddPreview(pictures[first + 1]);
            group.LoadIcons();
        };
        hooks.place = [this, strip](RecycledRow& row, int k) { PlaceRow(static_cast<GroupOfPreviews&>(row), strip, k); };
        RowPassState state{m_pairsCount[s], m_currentGroupIndex[s], m_lock};
        RunRowPass(RowPassVariant::Catalog, rows, index, force, state, hooks);
        // Stored only after the pass returns. An exception skips this line and is logged, so it
        // does not travel up into the scroll callback.
        m_currentGroupIndex[s] = state.currentGroupIndex;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Library: the row pass failed: ") + e.what());
    }
}

// Scroll events are ignored while the page is locked, so rows do not change under a picture that
// is being opened. The strip and its scroll are remembered for the refresh when the internet
// returns. In a vertical list a position of 0.75 becomes 0.25, counted from the top.
void CategoryListPage::OnScrollRectScrolled(glm::vec2 normalizedPosition, int strip, engine::ui::ScrollRect* scroll) {
    if (m_lock || !ValidStrip(strip) || !scroll) return;
    const auto& rows = m_imageGroups[static_cast<std::size_t>(strip)];
    if (rows.empty() || !rows.front()) return;
    curCatIndex = strip;
    curScrollRect = scroll;
    // Vertical positions run from 1 at the top.
    const float normalized = VerticalList() ? 1.0f - normalizedPosition.y : normalizedPosition.x;
    const float offset = rows::OffsetOfNormalized(normalized, ContentLength(*scroll), ViewportLength(*scroll));
    const engine::ui::RectTransform* first = engine::ui::RectTransform::Of(rows.front()->gameObject());
    const engine::Rect rowRect = first ? first->GetRect() : engine::Rect{};
    const float rowLength = VerticalList() ? rowRect.height : rowRect.width;
    OnSelectIndexHandler(rows::IndexAtOffset(offset, rowLength, m_delta), strip, scroll, false);
}

// Reads the row index from where the scroll stands now, without waiting for an event. Returns -1
// if there is no scroll or the row size has not been set, and callers have to expect that.
int CategoryListPage::ScrollRowIndex(int strip) const {
    engine::ui::ScrollRect* scroll = StripScroll(strip);
    if (!scroll || !ValidStrip(strip) || m_previewSize[static_cast<std::size_t>(strip)] < 0.0f) return -1;
    const float normalized = VerticalList() ? 1.0f - scroll->VerticalNormalizedPosition()
                                            : scroll->HorizontalNormalizedPosition();
    const float offset = rows::OffsetOfNormalized(normalized, ContentLength(*scroll), ViewportLength(*scroll));
    return rows::IndexAtOffset(offset, m_previewSize[static_cast<std::size_t>(strip)], m_delta);
}

// An active page shows the row through a routine. An inactive one stores the request for Update,
// and a later request for the same strip replaces the earlier one.
void CategoryListPage::ShowGroupIndex(int index, int strip, engine::ui::ScrollRect*, bool force) {
    if (!ValidStrip(strip)) return;
    if (IsActiveAndEnabled()) {
        StartRoutine(ShowGroupIndexRoutine(index, strip, force));
        return;
    }
    m_needShowGroupIndex = true;
    m_pendingShow[static_cast<std::size_t>(strip)] = std::make_pair(index, force);
}

engine::Routine CategoryListPage::ShowGroupIndexRoutine(int index, int strip, bool force) {
    // The strip arrays may be rebuilt during this frame, so the strip number is checked again
    // after the wait.
    co_await engine::NextFrame{};
    if (!ValidStrip(strip)) co_return;
    engine::ui::ScrollRect* scroll = StripScroll(strip);
    if (scroll && scroll->Content()) {
        engine::ui::RectTransform* content = scroll->Content();
        // Ends any leftover scroll motion, which would carry the content away from the place set
        // below.
        scroll->StopMovement();
        const float size = m_previewSize[static_cast<std::size_t>(strip)];
        float offset = rows::ShowOffset(index, size, m_delta);
        // A kept offset wins over the requested index, and the index is worked out again from it,
        // so the rows that get filled are the ones at that place. Taking the offset removes it, so
        // it acts only once.
        if (const std::optional<float> kept = TakeKeptOffset(strip)) {
            offset = *kept;
            index = rows::IndexAtOffset(offset, size, m_delta);
        }
        const glm::vec2 at = content->AnchoredPosition();
        // Horizontal content moves left as the strip scrolls on, so an offset of 300 becomes x =
        // -300. StripOffset reverses the sign when reading it back.
        content->SetAnchoredPosition(VerticalList() ? glm::vec2(at.x, offset) : glm::vec2(-offset, at.y));
    }
    OnSelectIndexHandler(index, strip, scroll, force);
}

float CategoryListPage::StripOffset(const engine::ui::ScrollRect& scroll) const {
    const engine::ui::RectTransform* content = scroll.Content();
    if (!content) return 0.0f;
    return VerticalList() ? content->AnchoredPosition().y : -content->AnchoredPosition().x;
}

void CategoryListPage::KeepStripOffsets() const {
    auto& kept = KeptOffsets();
    // Clears the old entries of this list direction first, so a strip that no longer exists leaves
    // nothing behind. Entries of the other direction stay. The loop goes on from the iterator
    // erase returns, since the erased one is no longer valid.
    for (auto it = kept.begin(); it != kept.end();) it = it->first.first == VerticalList() ? kept.erase(it) : std::next(it);
    for (int strip = 0; strip < static_cast<int>(m_pairsCount.size()); ++strip) {
        if (const engine::ui::ScrollRect* scroll = StripScroll(strip)) kept[{VerticalList(), strip}] = StripOffset(*scroll);
    }
    // The page's own scroll is measured vertically even where the strips run across.
    if (const engine::ui::ScrollRect* page = PageScroll()) kept[{VerticalList(), kPageEntry}] = VerticalOffset(*page);
}

void CategoryListPage::RestorePageOffset() {
    auto& kept = KeptOffsets();
    const auto it = kept.find({VerticalList(), kPageEntry});
    if (it == kept.end()) return;
    const float offset = it->second;
    // Removed before the checks below, so the offset is used at most once, even if the page has no
    // content to move.
    kept.erase(it);
    engine::ui::ScrollRect* page = PageScroll();
    engine::ui::RectTransform* content = page ? page->Content() : nullptr;
    if (!content) return;
    const engine::ui::RectTransform* viewport =
        page->Viewport() ? page->Viewport() : engine::ui::RectTransform::Of(page->gameObject());
    const float viewportHeight = viewport ? viewport->GetRect().height : 0.0f;
    // The catalog may have changed meanwhile: a shorter page stops at its end.
    const float place = std::clamp(offset, 0.0f, std::max(content->GetRect().height - viewportHeight, 0.0f));
    page->StopMovement();
    content->SetAnchoredPosition({content->AnchoredPosition().x, place});
}

// Removes the strip's kept offset in any case and returns it only if it still fits. A rejected
// offset is therefore gone too, and later requests use their own index.
std::optional<float> CategoryListPage::TakeKeptOffset(int strip) const {
    auto& kept = KeptOffsets();
    const auto it = kept.find({VerticalList(), strip});
    if (it == kept.end()) return std::nullopt;
    const float offset = it->second;
    kept.erase(it);
    // Only the strip that holds the picture last opened returns to its
    // place; the others start at their first row.
    const auto s = static_cast<std::size_t>(strip);
    const std::vector<ImageInfo>& pictures = m_images[s];
    const auto held = std::find_if(pictures.begin(), pictures.end(),
                                   [](const ImageInfo& picture) { return picture.Id == MainMenuState::ImageId; });
    // The test of ImageId matters because two empty optionals compare equal: without it, a picture
    // that has no Id would match when no picture was opened.
    if (!MainMenuState::ImageId || held == pictures.end()) return std::nullopt;
    const int startingRow = static_cast<int>((held - pictures.begin()) / 2);
    const engine::ui::ScrollRect* scroll = StripScroll(strip);
    if (!scroll) return std::nullopt;
    const float viewport = ViewportLength(*scroll);
    // Keeps the place within the scrollable range: an offset of 900 with content of 1500 and a
    // viewport of 800 becomes 700. Content shorter than the viewport gives 0.
    const float place = std::clamp(offset, 0.0f, std::max(ContentLength(*scroll) - viewport, 0.0f));
    // The picture's row must be in view at that place.
    const float size = m_previewSize[s];
    const float rowStart = rows::RowOffset(startingRow, size, m_delta);
    // A row that is partly visible is enough. At place 700 with a viewport of 800 and rows of 300,
    // a row starting at 400 ends exactly at the upper edge and is rejected, while one starting at
    // 401 is accepted.
    if (rowStart + size <= place || rowStart >= place + viewport) return std::nullopt;
    return place;
}

void CategoryListPage::Update() {
    if (!m_needShowGroupIndex) return;
    // Cleared before the loop, because ShowGroupIndex sets it again if the page is still inactive.
    m_needShowGroupIndex = false;
    for (std::size_t s = 0; s < m_pendingShow.size(); ++s) {
        if (!m_pendingShow[s]) continue;
        const int strip = static_cast<int>(s);
        // The strip may have been scrolled since the request: its rows
        // follow where it stands now.
        const int now = ScrollRowIndex(strip);
        // The request is copied out and its slot emptied before ShowGroupIndex runs, since that
        // call may store a new request in the same slot.
        const auto [index, force] = *m_pendingShow[s];
        m_pendingShow[s].reset();
        // The present scroll position counts only if the strip has already shown rows and the
        // position can be read; otherwise the requested index is used.
        ShowGroupIndex(m_currentGroupIndex[s] >= 0 && now >= 0 ? now : index, strip, StripScroll(strip), force);
    }
}

// Repeats the row pass at the present position with force set, for the strip last scrolled or
// tapped. Other strips are not touched.
void CategoryListPage::OnInternetAppearedHandler() {
    if (curCatIndex < 0 || !ValidStrip(curCatIndex)) return;
    OnSelectIndexHandler(ScrollRowIndex(curCatIndex), curCatIndex, curScrollRect.Get(), true);
}

// --- opening pictures ----------------------------------------------------------

bool CategoryListPage::HasBuiltinCopy(const ImageInfo& picture) {
    // A built-in copy is looked for first as a PNG named after the Id, then at the path given in
    // Url.
    const std::filesystem::path folder = engine::storage::Paths::BuiltinFolder();
    if (picture.Id && engine::storage::IsPlainFileName(*picture.Id) &&
        engine::storage::FileExists(folder / (*picture.Id + ".png"))) {
        return true;
    }
    if (!picture.Url || picture.Url->empty()) return false;
    // The asset path comes from the catalog: only plain components below
    // the built-in folder.
    std::filesystem::path path = folder;
    // Takes the path apart at each slash: "a/b.png" gives "a", then "b.png". A single part that is
    // not a plain file name rejects the whole path.
    std::string_view rest = *picture.Url;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        if (!engine::storage::IsPlainFileName(part)) return false;
        path /= std::string(part);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    return engine::storage::FileExists(path);
}

void CategoryListPage::OnImageClickHandler(const ImageInfo& picture, ImagePreview& tile, GroupOfPreviews& row,
                                           int strip, engine::ui::ScrollRect* scroll) {
    curCatIndex = strip;
    curScrollRect = scroll;
    if (ValidStrip(strip)) {
        const auto& rows = m_imageGroups[static_cast<std::size_t>(strip)];
        for (std::size_t place = 0; place < rows.size(); ++place) {
            if (rows[place].Get() == &row) m_currentGroupIndex[static_cast<std::size_t>(strip)] = static_cast<int>(place);
        }
    }
    DrawAction(picture, &tile);
}

void CategoryListPage::DrawAction(const ImageInfo& picture, ImagePreview* tile) {
    LibraryServices& services = LibraryServices::Current();
    // Offline, a picture opens only if a local asset or a built-in copy exists. This check comes
    // before the lock, so the page stays usable after the dialog.
    if (!services.InternetAvailable() && !services.CheckLocalAsset(picture) && !HasBuiltinCopy(picture)) {
        services.ShowNoInternetDialog();
        return;
    }
    if (m_lock) return;
    // Locked before any choice is shown, so a second tap stops at the check above.
    m_lock = true;
    const std::optional<std::string> saveId = picture.Id ? services.LastSaveOfImageId(*picture.Id) : std::nullopt;
    if (tile && tile->TodayArt()) ExecutePuzzle();
    // Without a saved work there is nothing to choose, and a new one starts at once.
    if (!saveId) {
        NewImageButtonClick(picture, ImageOpenType::New, tile);
        return;
    }
    std::shared_ptr<ISavedWorkData> work = services.LoadById(*saveId);
    if (!work) {
        engine::Log::Warning("Library: the saved work " + *saveId + " of " + picture.ToString() +
                             " cannot be read; nothing opens");
        Release();
        return;
    }
    if (tile) SelectPreview(work, *tile);
    engine::Ref<CategoryListPage> self(this);
    // The answer comes later, when the page or tile may be gone, so both are held as Refs. The
    // picture is copied, because the reference passed in need not last that long.
    services.ShowImagePreviewActionSheet([self, picture, tile = engine::Ref<ImagePreview>(tile)](ActionSheetResult result) {
        if (!self) return;
        switch (result) {
            case ActionSheetResult::New:
                LibraryServices::Current().ShowIntl();
                self->NewImageButtonClick(picture, ImageOpenType::Reopened, tile.Get());
                self->m_lock = false;
                break;
            case ActionSheetResult::Continue:
                LibraryServices::Current().ShowIntl();
                self->LoadButtonClick(picture);
                self->m_lock = false;
                break;
            default:
                // Any other answer opens nothing, so the enlarged picture closes and the page is
                // unlocked.
                self->Release();
                break;
        }
    });
}

void CategoryListPage::SelectPreview(const std::shared_ptr<ISavedWorkData>& work, ImagePreview& tile) {
    if (BigPreview* preview = m_bigPreview.Get()) {
        preview->Init(engine::ui::RectTransform::Of(tile.gameObject()), tile.Texture(), work);
    }
}

void CategoryListPage::NewImageButtonClick(const ImageInfo& picture, ImageOpenType openType, ImagePreview* tile) {
    LibraryServices::Current().ShowIntl();
    OpenRoutine(picture, openType);
    if (!tile) Release();
}

void CategoryListPage::OpenRoutine(const ImageInfo& picture, ImageOpenType openType) {
    // The workbook scene is on its way; the page stays locked until it
    // replaces the library, or until a voxel model fails to arrive.
    m_lock = true;
    // Offsets are read while the strips still stand where the user left them, before the workbook
    // is started.
    KeepStripOffsets();
    engine::Log::Info("Library: " + picture.Id.value_or("") + " opens as " +
                      (openType == ImageOpenType::Reopened ? "Reopened" : "New"));
    // The workbook gets its own copy of the picture, independent of the strip's list, and a
    // handler that unlocks the page.
    LibraryServices::Current().StartWorkbook(std::make_shared<ImageInfo>(picture), openType, MainMenuPage::Library,
                                             ReleaseHandler());
    OnWorkbookStarted(picture);
}

// Continues the last saved work of the picture. The save is looked up again here; if it cannot be
// found or read, the page is released and nothing opens.
void CategoryListPage::LoadButtonClick(const ImageInfo& picture) {
    m_lock = true;
    LibraryServices& services = LibraryServices::Current();
    const std::optional<std::string> saveId = picture.Id ? services.LastSaveOfImageId(*picture.Id) : std::nullopt;
    std::shared_ptr<ISavedWorkData> work = saveId ? services.Load(SavedWorksList::GetPathToSave(*saveId)) : nullptr;
    if (!work) {
        engine::Log::Warning("Library: the last work of " + picture.ToString() + " cannot be read; nothing opens");
        Release();
        return;
    }
    MainMenuState::LastPage = MainMenuPage::Library;
    // StartingRow and TakeKeptOffset later use this Id to find the strip and row to return to. The
    // work's own image info is preferred, with the tapped picture as the fallback.
    MainMenuState::ImageId = work->GetImageInfo() ? work->GetImageInfo()->Id : picture.Id;
    MainMenuState::WorkId = work->Id();
    KeepStripOffsets();
    engine::Log::Info("Library: " + picture.Id.value_or("") + " opens as Continued");
    // Ownership of the work passes on here, so everything needed from it has to be read above.
    services.StartWorkbook(std::move(work), ImageOpenType::Continued, ReleaseHandler());
}

void CategoryListPage::ExecutePuzzle() {
    // Fetched once, so the recorded start and the stored setting name the same daily picture.
    const std::string identity = GetNameScript::GetDailyIdentity(0);
    if (LevelProgressControl* keeper = LevelProgressControl::control.Get()) keeper->RecordDailyStart(identity);
    engine::storage::Settings::SetString(GetNameScript::kDataFileKey, identity);
    engine::Log::Info("Library: the daily picture " + identity + " is being played");
}

// The common way back after a cancelled or failed opening. While the lock stays set, DrawAction
// opens nothing and scroll events are ignored.
void CategoryListPage::Release() {
    if (BigPreview* preview = m_bigPreview.Get()) preview->Close();
    m_lock = false;
}

// Whoever holds the handler may call it after the page is gone; the Ref is then empty and nothing
// happens.
std::function<void()> CategoryListPage::ReleaseHandler() {
    engine::Ref<CategoryListPage> self(this);
    return [self] {
        if (self) self->Release();
    };
}

// Loads a row's icons when the row is activated; DesactivateWindowElement unloads them again. Null
// and components of other types fail the cast and are ignored.
void CategoryListPage::ActivateWindowElement(engine::Component* element) {
    if (auto* row = dynamic_cast<GroupOfPreviews*>(element)) row->LoadIcons();
}

void CategoryListPage::DesactivateWindowElement(engine::Component* element) {
    if (auto* row = dynamic_cast<GroupOfPreviews*>(element)) row->UnloadIcons();
}

}  // namespace tesselka
