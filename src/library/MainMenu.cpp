/*
 * Switches the menu between five child pages and fills its daily tile, sound icon and countdown.
 * Awake connects the pages' start-open events, Start fills the daily parts, and Init requests the
 * catalog once and selects the first page; OnCatalog then fills the library and starts the routine
 * that lifts the blocking plane. Page buttons each fill a Switch and hand it to SwitchPage, which
 * closes the current page, schedules the target and blocks further switches until the target's
 * start-open event arrives. m_currentWindow names the page being shown or already on its way in,
 * and slide directions, late catalogs and screen events depend on it.
 */
#include "src/library/MainMenu.h"

#include <cstdio>

#include "engine/host/HostRegistry.h"
#include "engine/host/ObjectRef.h"
#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/root/MainManager.h"
#include "src/core/services/AudioManager.h"
#include "src/core/services/BackgroundMusic.h"
#include "src/core/settings/AppData.h"
#include "src/library/AllCatWindow.h"
#include "src/library/DailyArtWindow.h"
#include "src/library/GetNameScript.h"
#include "src/library/ImagePreview.h"
#include "src/library/LibraryServices.h"
#include "src/library/LevelProgressControl.h"
#include "src/library/LibraryTabButton.h"
#include "src/library/MyPhotosWindow.h"
#include "src/library/NewLibraryWindow.h"
#include "src/library/NewMyWorksWindow.h"
#include "src/ui/WindowManager.h"

namespace tesselka {

MainMenu* MainMenu::Instance = nullptr;
bool MainMenu::FirstOpen = true;

namespace {

// Makes both sound players reread their settings; either may be missing, and is then skipped.
void RefreshPlayers() {
    if (BackgroundMusic* music = BackgroundMusic::musicMgr()) music->RefreshSettings();
    if (AudioManager* audio = AudioManager::Instance()) audio->RefreshSettings();
}

std::string TwoPairs(long long first, long long second) {
    // Two digits is a minimum width, not a limit. Two long long values take at most 20 characters
    // each, so with the colon and the terminator 42 of the 48 bytes are used.
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld", first, second);
    return text;
}

}  // namespace

void MainMenu::Awake() {
    // Later menus replace earlier ones here, which is why OnDestroy has to check whose pointer it
    // clears.
    Instance = this;
    // Every page SwitchPage can target is connected here, because its start-open event is what
    // unblocks the buttons. A new page needs the same connection, or the buttons stay blocked
    // after a switch to it.
    ConnectStartOpen(m_newLibraryWindow.Get(), m_libraryTab);
    ConnectStartOpen(m_myWorksWindow.Get(), m_myWorksTab);
    ConnectStartOpen(m_photosWindow.Get(), m_photosTab);
    ConnectStartOpen(m_settingsWindow.Get(), m_settingsTab);
    ConnectStartOpen(allCatWindow.Get(), m_allCatTab);
    BackgroundMusic::PlayMainBackground();
    RefreshPlayers();
    if (engine::ui::Image* image = soundImage.Get()) image->SetSprite(AppData::SoundsEnabled() ? soundOn : soundOff);
}

void MainMenu::OnDestroy() {
    // If another menu has already awoken and taken Instance, the old one must not clear it.
    if (Instance == this) Instance = nullptr;
}

void MainMenu::ConnectStartOpen(BaseWindow* page, engine::Ref<LibraryTabButton> tab) {
    if (!page) return;
    // The listener is kept by the page, so it holds references and tests the menu before use
    // instead of capturing this.
    engine::Ref<MainMenu> self(this);
    page->OnStartOpen.AddListener([self, tab] {
        if (self) self->OnPageStartOpen(tab.Get());
    });
}

void MainMenu::OnPageStartOpen(LibraryTabButton* tab) {
    // Runs for any opening of a connected page, including those Close starts without SwitchPage,
    // so the tab follows the page in both cases.
    m_buttonsBlocked = false;
    SelectTab(tab);
}

void MainMenu::Start() {
    StartRoutine(CountdownRoutine());
    WriteBestTime();
    // Today's picture shows on the tile once it has been downloaded.
    GetNameScript::GetTodayArt(todayArt.Get(), grayMaterial.get());
    engine::host::ObjectRef activity(engine::host::HostRegistry::CurrentActivity());
    // A call that gives no value counts as not small.
    isSmallMemory = activity.Call<bool>("GetMemory").value_or(false);
}

engine::Routine MainMenu::CountdownRoutine() {
    for (;;) {
        // Writes before the first wait, so the text is there at once and then renewed every 60
        // seconds.
        DailyRolloverCountdown();
        co_await engine::WaitForSeconds(kCountdownSeconds);
    }
}

void MainMenu::WriteBestTime() {
    // The daily picture's keeper holds the best time.
    const LevelProgressControl* keeper = LevelProgressControl::control.Get();
    // Without a live keeper the stored value is read instead.
    const float best = keeper ? keeper->dailyTodayPersonalBest : LevelProgressControl::StoredPersonalBest();
    // Fractions are dropped and zero or less shows as 00:00. A best of 125.7 becomes 125 seconds,
    // shown as 02:05; minutes do not roll into hours, so 3725 seconds reads 62:05.
    const long long seconds = best > 0.0f ? static_cast<long long>(best) : 0;
    if (engine::ui::Text* text = bestTimeText.Get()) text->SetText(TwoPairs(seconds / 60, seconds % 60));
}

void MainMenu::InitCanvas(engine::ui::Canvas* canvas, bool setClosePosition) {
    BaseWindow::InitCanvas(canvas, setClosePosition);
    // The library alone gets false for the close position; the other four pages get true.
    if (BaseWindow* page = m_newLibraryWindow.Get()) page->InitCanvas(canvas, false);
    // The cast gives all list entries one pointer type, which the braced list needs.
    for (BaseWindow* page : {m_myWorksWindow.Get(), m_photosWindow.Get(), m_settingsWindow.Get(),
                             static_cast<BaseWindow*>(allCatWindow.Get())}) {
        if (page) page->InitCanvas(canvas, true);
    }
}

void MainMenu::SendActiveScreenEvent() {
    // Before the first Init there is no page to report.
    if (!m_initialized) return;
    if (BaseWindow* current = m_currentWindow.Get()) current->SendActiveScreenEvent();
}

// --- showing a page ------------------------------------------------------------

void MainMenu::Init(MainMenuPage page) {
    m_initialized = true;
    engine::Time::SetTargetFrameRate(-1);
    // Later Init calls only change the page; the catalog request is made once per menu.
    if (!m_inited) {
        m_inited = true;
        engine::Ref<MainMenu> self(this);
        LibraryServices::Current().GetImages(false, [self](std::shared_ptr<ImagesInfo> catalog) {
            // The answer may come after the menu is gone, so the reference is tested first.
            if (self) self->OnCatalog(std::move(catalog));
        });
    }
    gameObject().SetActive(true);

    LibraryTabButton* tab = nullptr;
    switch (page) {
        case MainMenuPage::Photos:
            // The library is closed first because a catalog delivered during the request above
            // finds no current window and opens the library.
            if (BaseWindow* library = m_newLibraryWindow.Get()) library->FastClose();
            if (BaseWindow* photos = m_photosWindow.Get()) photos->FastOpen();
            m_currentWindow = m_photosWindow;
            InitPhotos();
            m_buttonsBlocked = false;
            tab = m_photosTab.Get();
            break;
        case MainMenuPage::MyWorks:
            if (BaseWindow* library = m_newLibraryWindow.Get()) library->FastClose();
            if (BaseWindow* works = m_myWorksWindow.Get()) works->FastOpen();
            m_currentWindow = m_myWorksWindow;
            InitMyWorks();
            m_buttonsBlocked = false;
            tab = m_myWorksTab.Get();
            break;
        case MainMenuPage::Library:
            // Nothing is opened here: OnCatalog opens the library when the catalog arrives.
            m_currentWindow = m_newLibraryWindow.Get();
            m_buttonsBlocked = false;
            tab = m_libraryTab.Get();
            break;
        // By now the menu is active and the catalog requested; only the current page and the tab
        // stay as they were.
        default:
            engine::Log::Warning("MainMenu: no page " + std::to_string(static_cast<int>(page)) + " to show");
            return;
    }
    SelectTab(tab);
}

bool MainMenu::OnLibraryPage() const {
    // No current window counts as the library, so a catalog that arrives before a page is chosen
    // still opens it.
    return !m_currentWindow || m_currentWindow.Get() == static_cast<BaseWindow*>(m_newLibraryWindow.Get());
}

void MainMenu::OnCatalog(std::shared_ptr<ImagesInfo> catalog) {
    NewLibraryWindow* library = m_newLibraryWindow.Get();
    if (!library || !catalog) return;
    // Only the page the player is on is shown; a catalog that arrives
    // after a switch rebuilds the library page where it stands.
    if (OnLibraryPage()) library->FastOpen();
    library->Init(catalog);
    m_imagesInfo = std::move(catalog);
    // A second catalog can arrive while the plane routine is waiting. The old routine is stopped,
    // and the new one finds FirstOpen false and hides the plane at once.
    StopRoutine(m_plane);
    m_plane = StartRoutine(PlaneRoutine());
}

// Refills the library and keeps the catalog for the all categories page, without opening a page or
// touching the plane. A null catalog leaves the old one in place.
void MainMenu::UpdateLibrary(std::shared_ptr<ImagesInfo> imagesInfo) {
    NewLibraryWindow* library = m_newLibraryWindow.Get();
    if (!library || !imagesInfo) return;
    library->Init(imagesInfo);
    m_imagesInfo = std::move(imagesInfo);
}

engine::Routine MainMenu::PlaneRoutine() {
    // The flag is static, so a menu built later in the same process does not wait again.
    if (!FirstOpen) {
        if (engine::GameObject* plane = m_blockPlane.Get()) plane->SetActive(false);
        co_return;
    }
    FirstOpen = false;
    float timer = kPlaneSeconds;
    co_await engine::NextFrame{};
    for (;;) {
        timer -= engine::Time::deltaTime();
        auto* works = dynamic_cast<NewMyWorksWindow*>(m_myWorksWindow.Get());
        auto* photos = dynamic_cast<MyPhotosWindow*>(m_photosWindow.Get());
        // Ends the wait as soon as one visible page has its content. The activity check comes
        // first and also covers null, which makes the Inited calls behind it valid; a page of
        // another type casts to null and counts as not filled.
        const bool filled = (ActiveAndEnabled(m_newLibraryWindow.Get()) && m_newLibraryWindow->Inited()) ||
                            (ActiveAndEnabled(works) && works->Inited()) ||
                            (ActiveAndEnabled(photos) && photos->Inited());
        // The time limit frees the screen even if no page fills. With frames of 0.2 s the timer
        // goes 0.3, 0.1, -0.1, so the third check ends the wait.
        if (timer < 0.0f || filled) break;
        co_await engine::NextFrame{};
    }
    if (engine::GameObject* plane = m_blockPlane.Get()) plane->SetActive(false);
}

bool MainMenu::ActiveAndEnabled(BaseWindow* page) { return page && page->IsActiveAndEnabled(); }

void MainMenu::InitMyWorks() {
    if (m_myWorksInit) {
        m_myWorksInit();
    } else {
        engine::Log::Info("MainMenu: the my works page has nothing to show yet");
    }
}

void MainMenu::InitPhotos() {
    if (m_photosInit) {
        m_photosInit();
    } else {
        engine::Log::Info("MainMenu: the photos page has nothing to show yet");
    }
}

// --- page buttons --------------------------------------------------------------

void MainMenu::SwitchPage(Switch change) {
    BaseWindow* target = change.target;
    // Ignores a missing page, the page already current and taps during a running switch. These
    // checks come before prepare, so a refused tap does not set up a page again.
    if (!target || target == m_currentWindow.Get() || m_buttonsBlocked) return;
    m_buttonsBlocked = true;
    // The library button works only while all categories is the target; every other switch made
    // here turns it off.
    if (engine::ui::Button* button = libraryBtn.Get()) button->SetInteractable(change.toAllCategories);
    if (change.prepare) change.prepare();
    if (BaseWindow* current = m_currentWindow.Get()) {
        // The window manager closes the page if there is one; otherwise the page closes itself.
        if (WindowManager* windows = WindowManager::Instance()) {
            windows->CloseMe(current, change.closeStyle);
        } else {
            current->Close(change.closeStyle);
        }
    }
    if (change.clickBeforeOpen) LibraryServices::Current().PlayClick();
    if (change.opening == Opening::FromLeft) {
        target->DefferedOpen(WindowOpenStyle::FromLeft, kSwitchDelay);
    } else {
        target->DefferedOpen(kSwitchDelay);
    }
    // Set at once, although the target opens 0.1 s later. A catalog arriving in that gap is
    // therefore judged by the page the player chose, not the one leaving.
    m_currentWindow = target;
    SelectTab(change.tab);
    if (!change.clickBeforeOpen) LibraryServices::Current().PlayClick();
    if (change.after) change.after();
}

void MainMenu::LibraryButtonClick() {
    Switch change;
    change.target = m_newLibraryWindow.Get();
    change.tab = m_libraryTab.Get();
    change.closeStyle = WindowOpenStyle::FromRight;
    SwitchPage(std::move(change));
}

void MainMenu::AllCatButtonClick() {
    // Read before SwitchPage, which changes the current window. From the library the pages move
    // one way; from any other page the old one closes with FromRight and this one opens with
    // FromLeft.
    const bool fromLibrary = OnLibraryPage();
    Switch change;
    change.target = allCatWindow.Get();
    change.tab = m_allCatTab.Get();
    change.closeStyle = fromLibrary ? WindowOpenStyle::FromLeft : WindowOpenStyle::FromRight;
    change.opening = fromLibrary ? Opening::OwnStyle : Opening::FromLeft;
    change.toAllCategories = true;
    engine::Ref<MainMenu> self(this);
    // Runs after the opening is scheduled, and reads the catalog at that moment, so it gets the
    // latest one stored.
    change.after = [self] {
        if (self && self->allCatWindow) self->allCatWindow->Init(self->m_imagesInfo);
    };
    SwitchPage(std::move(change));
}

void MainMenu::MyWorkButtonClick() {
    const bool fromLibrary = OnLibraryPage();
    Switch change;
    change.target = m_myWorksWindow.Get();
    change.tab = m_myWorksTab.Get();
    change.closeStyle = fromLibrary ? WindowOpenStyle::FromLeft : WindowOpenStyle::FromRight;
    change.opening = fromLibrary ? Opening::OwnStyle : Opening::FromLeft;
    engine::Ref<MainMenu> self(this);
    // Passed as prepare so that the page is set up before the current one closes, and only if the
    // switch goes ahead.
    change.prepare = [self] {
        if (self) self->InitMyWorks();
    };
    SwitchPage(std::move(change));
}

void MainMenu::CreateButtonClick() {
    // My works counts with the library here, so coming from either uses the same directions; all
    // categories and settings use the opposite ones.
    const bool fromLeftSide =
        OnLibraryPage() || m_currentWindow.Get() == m_myWorksWindow.Get();
    Switch change;
    change.target = m_photosWindow.Get();
    change.tab = m_photosTab.Get();
    change.closeStyle = fromLeftSide ? WindowOpenStyle::FromLeft : WindowOpenStyle::FromRight;
    change.opening = fromLeftSide ? Opening::OwnStyle : Opening::FromLeft;
    engine::Ref<MainMenu> self(this);
    change.prepare = [self] {
        if (self) self->InitPhotos();
    };
    SwitchPage(std::move(change));
}

void MainMenu::QuestionButtonClick() {
    Switch change;
    change.target = m_settingsWindow.Get();
    change.tab = m_settingsTab.Get();
    change.closeStyle = WindowOpenStyle::FromLeft;
    change.clickBeforeOpen = true;
    SwitchPage(std::move(change));
}

void MainMenu::SelectTab(LibraryTabButton* tab) {
    // The all categories tab keeps its own look.
    for (LibraryTabButton* each : {m_libraryTab.Get(), m_myWorksTab.Get(), m_photosTab.Get(), m_settingsTab.Get()}) {
        if (each) each->SetHighlighted(each == tab);
    }
}

bool MainMenu::Close() {
    BaseWindow* works = m_myWorksWindow.Get();
    BaseWindow* photos = m_photosWindow.Get();
    BaseWindow* library = m_newLibraryWindow.Get();
    BaseWindow* back = ActiveAndEnabled(works) ? works : ActiveAndEnabled(photos) ? photos : nullptr;
    if (back) {
        // Goes around SwitchPage, so no buttons are blocked and no click is played here. The
        // library tab lights up when the library's start-open event arrives.
        back->Close();
        if (library) {
            library->DefferedOpen(kSwitchDelay);
            m_currentWindow = library;
        }
    } else if (ActiveAndEnabled(allCatWindow.Get())) {
        LibraryButtonClick();
    } else {
        LibraryServices::Current().Minimize();
    }
    return false;
}

// --- the rest of the menu ------------------------------------------------------

std::string MainMenu::RolloverText(engine::DateTime utcNow) {
    // Moves the clock back 8 hours with no daylight saving, then measures to the end of that day.
    // At 20:30 UTC the moment is 12:30, which leaves 41400 seconds and gives 11:30.
    const engine::DateTime moment(utcNow.Ticks() - 8 * 3600 * engine::DateTime::kTicksPerSecond);
    const engine::DateTime midnight(moment.Date().Ticks() + engine::DateTime::kTicksPerDay);
    // Whole seconds, rounded down. At exactly 08:00 UTC a full day of 86400 seconds is left, which
    // shows as 00:00; one second later it is 23:59.
    const long long left = (midnight.Ticks() - moment.Ticks()) / engine::DateTime::kTicksPerSecond;
    // The hours and minutes of the time left, without its whole days.
    return "New Puzzle in " + TwoPairs(left / 3600 % 24, left / 60 % 60);
}

void MainMenu::DailyRolloverCountdown() {
    if (engine::ui::Text* text = rolloverTimeText.Get()) text->SetText(RolloverText(engine::Time::UtcNow()));
}

void MainMenu::RefreshTodayArt() {
    // The same three fills as in Start, for a tile that must change while the menu lives.
    GetNameScript::GetTodayArt(todayArt.Get(), grayMaterial.get());
    DailyRolloverCountdown();
    WriteBestTime();
}

void MainMenu::OpenDailyArt() {
    LibraryServices::Current().PlayClick();
    WindowManager* windows = WindowManager::Instance();
    // The script is set up only after the window has opened; on failure the click has sounded but
    // nothing else changes.
    if (!windows || !windows->OpenDailyArtWindow<DailyArtWindow>()) {
        engine::Log::Error("MainMenu: the daily picture window cannot open");
        return;
    }
    if (GetNameScript* script = GetNameScript::Instance()) script->Init();
}

void MainMenu::SoundButtonClick() {
    AppData::SetSoundsEnabled(!AppData::SoundsEnabled());
    // Reads the setting back after the flip, so the icon shows the new state.
    if (engine::ui::Image* image = soundImage.Get()) image->SetSprite(AppData::SoundsEnabled() ? soundOn : soundOff);
    LibraryServices::Current().PlayClick();
    RefreshPlayers();
}

void MainMenu::ButtonToHueGardenGame() {
    // The menu's track is stopped before control passes to the root manager.
    if (BackgroundMusic* music = BackgroundMusic::musicMgr()) music->StopTrack();
    if (MainManager* root = MainManager::Instance()) root->ButtonToHueGardenGame();
}

}  // namespace tesselka
