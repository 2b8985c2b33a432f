/*
 * Lists the player's photos two to a row behind a new-photo tile and turns taps into a new,
 * reopened, continued or deleted photo. Init only requests the first fill; Update carries it out
 * through Reinit, and FillRow and RecheckRow map row numbers to list entries. A tap goes through
 * OnImageClickHandler to the enlarged tile and an action sheet, whose answer picks the next
 * method. m_lock keeps a second tap from starting another sheet, and m_currentGroupIndex is -1
 * while no row is chosen.
 */
#include "src/library/MyPhotosWindow.h"

#include <algorithm>
#include <cctype>

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "src/core/services/MainMenuState.h"
#include "src/core/works/ISavedWorkData.h"
#include "src/library/BigPreview.h"
#include "src/library/CreationWindow.h"
#include "src/library/LibraryServices.h"
#include "src/library/MainMenu.h"
#include "src/ui/WindowManager.h"

namespace tesselka {

void MyPhotosWindow::Init() {
    m_currentGroupIndex = -1;
    // Only the first call leads to a reading of the photo list; later ones go back to the current
    // scroll row with the list as it is.
    if (m_inited) {
        OnSelectIndexHandler(ScrollRowIndex(), false);
    } else {
        m_needReinit = true;
        m_inited = true;
    }
}

void MyPhotosWindow::Reinit() {
    // The list is replaced before the tile is inserted, so repeated calls never add a second tile.
    // With photos A, B and C, row 0 holds the tile and A, and row 1 holds B and C.
    m_photoInfos = LibraryServices::Current().GetPhotos();
    // The new-photo tile comes first.
    m_photoInfos.insert(m_photoInfos.begin(), PhotoInfo(std::string(), PhotoSource::Unknown));
    Layout();
}

void MyPhotosWindow::Update() {
    if (!m_needReinit) return;
    // Cleared first, so one request gives one rebuild.
    m_needReinit = false;
    Reinit();
}

bool MyPhotosWindow::Inited() const {
    // The list is empty only until the first Reinit, since the new-photo tile is in it even
    // without photos. The menu's plane routine polls this to learn when the page is filled.
    if (m_imageGroups.empty() || m_photoInfos.empty()) return false;
    const GroupOfMyPhotos* first = m_imageGroups.front().Get();
    return first && first->Loaded();
}

std::vector<RecycledRow*> MyPhotosWindow::RowList() const {
    std::vector<RecycledRow*> rows;
    rows.reserve(m_imageGroups.size());
    for (const auto& row : m_imageGroups) {
        if (GroupOfMyPhotos* r = row.Get()) rows.push_back(r);
    }
    return rows;
}

void MyPhotosWindow::FillRow(RecycledRow& row, int k) {
    // The cast is unchecked and relies on MakeRows putting only GroupOfMyPhotos rows in the list.
    auto& group = static_cast<GroupOfMyPhotos&>(row);
    // Row k shows entries 2k and 2k + 1. With five entries row 2 gets entry 4 and no second tile,
    // as 5 is past the end.
    const auto first = static_cast<std::size_t>(2 * k);
    if (first < m_photoInfos.size()) group.AddPreview(m_photoInfos[first]);
    if (first + 1 < m_photoInfos.size()) group.AddPreview(m_photoInfos[first + 1]);
    group.LoadIcons();
}

void MyPhotosWindow::RecheckRow(RecycledRow& row, int k) {
    auto& group = static_cast<GroupOfMyPhotos&>(row);
    const auto first = static_cast<std::size_t>(2 * k);
    if (first < m_photoInfos.size()) group.CheckPreview(0, m_photoInfos[first]);
    if (first + 1 < m_photoInfos.size()) {
        group.CheckPreview(1, m_photoInfos[first + 1]);
    } else {
        // A reused row may still hold a second tile from its earlier place, so the slot is emptied
        // when the list ends on an odd entry.
        group.ClearPreview(1);
    }
    group.LoadIcons();
}

void MyPhotosWindow::MakeRows(glm::vec2 rowSize) {
    engine::ui::RectTransform* parent = m_groupOfPreviewsParent.Get();
    if (!m_rowTemplate || !parent) {
        engine::Log::Error("MyPhotosWindow: no row template or rows parent to make the rows with");
        return;
    }
    engine::Ref<MyPhotosWindow> self(this);
    // Rows are appended without clearing the old ones, so a second call would add to them. A
    // template that returns null just leaves fewer rows.
    for (int i = 0; i < rows::kRowsPerList; ++i) {
        GroupOfMyPhotos* row = m_rowTemplate(&parent->gameObject());
        if (!row) continue;
        SetUpRow(*row, rowSize);
        row->OnImageClick = [self](const PhotoInfo& photo, PhotoPreview& tile, GroupOfMyPhotos& from) {
            if (self) self->OnImageClickHandler(photo, tile, from);
        };
        row->SetIndex(-1);
        m_imageGroups.emplace_back(row);
    }
}

// --- the tap flow --------------------------------------------------------------

ImageInfo MyPhotosWindow::PictureOf(const PhotoInfo& photo) {
    std::string source(PhotoSourceName(photo.Source));
    std::transform(source.begin(), source.end(), source.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ImageInfo(photo.Id, source);
}

void MyPhotosWindow::OnImageClickHandler(const PhotoInfo& photo, PhotoPreview& tile, GroupOfMyPhotos& row) {
    // A tap while a sheet is open starts nothing else.
    if (m_lock) return;
    // An empty id marks the new-photo tile that Reinit puts first.
    if (photo.Id.empty()) {
        OpenCreationWindow();
        return;
    }
    // Must come before DrawButtonClick, which does nothing while the index is negative.
    m_currentGroupIndex = PlaceOf(row);
    LibraryServices& services = LibraryServices::Current();
    const std::optional<std::string> saveId = services.LastSaveOfImageId(photo.Id);
    // A save that cannot be read leaves work null, so the photo gets the sheet for photos without
    // a save.
    std::shared_ptr<ISavedWorkData> work = saveId ? services.LoadById(*saveId) : nullptr;
    if (saveId && !work) engine::Log::Warning("Photos: the saved work " + *saveId + " of " + photo.Id + " cannot be read");
    SelectPreview(tile, work);
    DrawButtonClick(photo, work);
}

void MyPhotosWindow::OpenCreationWindow() {
    WindowManager* windows = WindowManager::Instance();
    if (!windows) {
        engine::Log::Error("Photos: no window manager to open the creation window with");
        return;
    }
    // A second tap on the tile while the window slides in would put it on
    // the window list twice, and the back key would then need a second
    // press that closes nothing before it reaches the menu.
    for (BaseWindow* open : windows->OpenedWindows()) {
        if (dynamic_cast<CreationWindow*>(open)) return;
    }
    // The creation window starts the camera on its open only while this is set.
    if (MainMenu* menu = MainMenu::Instance) menu->isOpenCamera = true;
    CreationWindow* creation = windows->OpenCreationWindow<CreationWindow>();
    if (!creation) {
        engine::Log::Error("Photos: the creation window cannot be opened");
        return;
    }
    engine::Ref<MyPhotosWindow> self(this);
    // The window hands back the chosen photo, which starts as New without passing through an
    // action sheet.
    creation->Init([self](const PhotoInfo& photo) {
        if (self) self->NewImageButtonClick(photo, ImageOpenType::New);
    });
}

void MyPhotosWindow::SelectPreview(PhotoPreview& tile, const std::shared_ptr<ISavedWorkData>& work) {
    if (BigPreview* preview = m_bigPreview.Get()) {
        preview->Init(engine::ui::RectTransform::Of(tile.gameObject()), tile.Texture(), work);
    }
}

void MyPhotosWindow::DrawButtonClick(const PhotoInfo& photo, const std::shared_ptr<ISavedWorkData>& work) {
    if (m_lock || m_currentGroupIndex < 0) return;
    m_lock = true;
    engine::Ref<MyPhotosWindow> self(this);
    LibraryServices& services = LibraryServices::Current();
    if (work) {
        // The photo and the save id are copied, as the answer can come after the tapped row has
        // been reused. The work itself is not kept; LoadButtonClick loads it again by id.
        services.ShowSavedWorkActionSheet([self, photo, saveId = work->Id()](ActionSheetResult result) {
            if (!self) return;
            switch (result) {
                // Starting over on a photo that has a save opens it as Reopened; the sheet for
                // photos without one uses New.
                case ActionSheetResult::New: self->NewImageButtonClick(photo, ImageOpenType::Reopened); break;
                case ActionSheetResult::Continue: self->LoadButtonClick(saveId); break;
                case ActionSheetResult::Delete: self->DeleteButtonClick(photo.Id); break;
                default: self->CloseBigPreview(); break;
            }
            self->m_lock = false;
        });
        return;
    }
    services.ShowEmptyPhotoActionSheet([self, photo](ActionSheetResult result) {
        if (!self) return;
        switch (result) {
            case ActionSheetResult::New: self->NewImageButtonClick(photo, ImageOpenType::New); break;
            case ActionSheetResult::Delete: self->DeleteButtonClick(photo.Id); break;
            default: self->CloseBigPreview(); break;
        }
        self->m_lock = false;
    });
}

void MyPhotosWindow::NewImageButtonClick(const PhotoInfo& photo, ImageOpenType openType) {
    m_lock = true;
    engine::Log::Info("Photos: " + photo.Id + " opens as " + (openType == ImageOpenType::Reopened ? "Reopened" : "New"));
    // No interstitial on this page.
    LibraryServices::Current().StartWorkbook(std::make_shared<ImageInfo>(PictureOf(photo)), openType,
                                             MainMenuPage::Photos, nullptr);
}

void MyPhotosWindow::LoadButtonClick(const std::string& saveId) {
    m_lock = true;
    LibraryServices& services = LibraryServices::Current();
    std::shared_ptr<ISavedWorkData> work = services.LoadById(saveId);
    if (!work || !work->GetImageInfo()) {
        // The save may have become unreadable since the sheet opened. The page then stays usable:
        // the enlarged tile closes and the lock is released.
        engine::Log::Warning("Photos: the saved work " + saveId + " cannot be read; it does not continue");
        CloseBigPreview();
        m_lock = false;
        return;
    }
    // This start call is not given the page, unlike the one in NewImageButtonClick, so page,
    // picture and work are recorded first. They are read before the work is moved away below.
    MainMenuState::LastPage = MainMenuPage::Photos;
    MainMenuState::ImageId = work->GetImageInfo()->Id;
    MainMenuState::WorkId = work->Id();
    engine::Log::Info("Photos: " + work->Id() + " opens as Continued");
    services.StartWorkbook(std::move(work), ImageOpenType::Continued, nullptr);
}

void MyPhotosWindow::DeleteButtonClick(const std::string& photoId) {
    CloseBigPreview();
    engine::Ref<MyPhotosWindow> self(this);
    LibraryServices::Current().ShowDeleteDialog([self, photoId](bool confirmed) {
        // Refusing leaves the photo and the list as they were; the enlarged tile is already
        // closed.
        if (!self || !confirmed) return;
        LibraryServices::Current().DeletePhoto(photoId);
        engine::Log::Info("Photos: deleted the photo " + photoId);
        // Deleting shifts the later photos, so an old row number would point at the wrong row.
        // With A, B and C, deleting A moves B from row 1 to row 0, and Reinit lays the rows out
        // again.
        self->m_currentGroupIndex = -1;
        self->m_lock = false;
        self->Reinit();
    });
}

}  // namespace tesselka
