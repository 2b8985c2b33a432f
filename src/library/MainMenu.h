#pragma once
// The library scene's root window: it holds the five library pages
// (library by category, all categories, my works, photos, settings) as
// child windows and slides between them, shows the daily tile with its
// countdown and best time, the sound switch and the way to the HueGarden
// game, and answers the library's back key.
//
// A page switch is two-phase: the current page slides out at once, the
// target starts sliding in 0.1 s later, and page buttons are ignored
// until the target begins to open.
//
// A changed catalog that arrives late (the content server answers after
// the player left the library page) rebuilds the library page where it
// stands, hidden, rather than showing it over the page the player is on.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/DateTime.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "src/core/catalog/ImagesInfo.h"
#include "src/core/services/MainMenuPage.h"
#include "src/core/services/MainMenuState.h"
#include "src/ui/MainMenuBase.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace tesselka {

class AllCatWindow;
class ImagePreview;
class LibraryTabButton;
class NewLibraryWindow;

// The class-wide values (LastPage, ImageId, WorkId, isSmallMemory) come
// from MainMenuState, below the layers that read them.
class MainMenu : public MainMenuBase, public MainMenuState {
public:
    static MainMenu* Instance;
    // True until the touch-blocking plane has run once in the process.
    static bool FirstOpen;
    static constexpr float kSwitchDelay = 0.1f;
    static constexpr float kPlaneSeconds = 0.5f;
    static constexpr float kCountdownSeconds = 60.0f;

    // Set in the scene.
    engine::Ref<engine::GameObject> m_blockPlane;
    engine::Ref<NewLibraryWindow> m_newLibraryWindow;
    engine::Ref<BaseWindow> m_myWorksWindow;
    engine::Ref<BaseWindow> m_photosWindow;
    engine::Ref<BaseWindow> m_settingsWindow;
    engine::Ref<AllCatWindow> allCatWindow;
    engine::Ref<LibraryTabButton> m_libraryTab;
    engine::Ref<LibraryTabButton> m_myWorksTab;
    engine::Ref<LibraryTabButton> m_photosTab;
    engine::Ref<LibraryTabButton> m_settingsTab;
    engine::Ref<LibraryTabButton> m_allCatTab;
    engine::Ref<engine::ui::Text> rolloverTimeText;
    engine::Ref<engine::ui::Text> bestTimeText;
    engine::Ref<ImagePreview> todayArt;
    std::shared_ptr<engine::Material> grayMaterial;
    std::shared_ptr<engine::Sprite> soundOn;
    std::shared_ptr<engine::Sprite> soundOff;
    engine::Ref<engine::ui::Image> soundImage;
    engine::Ref<engine::ui::Button> libraryBtn;
    // The my works and photos pages get ready to show through these (the
    // scene connects them to the pages' Init); an empty one logs.
    std::function<void()> m_myWorksInit;
    std::function<void()> m_photosInit;

    // The creation window may start the camera on its next open.
    bool isOpenCamera = true;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void InitCanvas(engine::ui::Canvas* canvas, bool setClosePosition) override;
    void Init(MainMenuPage page) override;
    void UpdateLibrary(std::shared_ptr<ImagesInfo> imagesInfo) override;
    // The back key: my works or photos go back to the library, all
    // categories acts as the library button, the library and settings
    // leave the application. Always false: the menu stays on the list.
    bool Close() override;
    using BaseWindow::Close;
    void SendActiveScreenEvent() override;

    // Page buttons.
    void LibraryButtonClick();
    void AllCatButtonClick();
    void MyWorkButtonClick();
    void CreateButtonClick();
    void QuestionButtonClick();
    void SelectTab(LibraryTabButton* tab);

    void SoundButtonClick();
    void ButtonToHueGardenGame();
    void OpenDailyArt();
    void RefreshTodayArt();
    void DailyRolloverCountdown();
    // "New Puzzle in HH:MM": the time left to the next midnight at UTC-8.
    static std::string RolloverText(engine::DateTime utcNow);

    bool Initialized() const { return m_initialized; }
    BaseWindow* CurrentWindow() const { return m_currentWindow.Get(); }
    bool ButtonsBlocked() const { return m_buttonsBlocked; }
    const std::shared_ptr<ImagesInfo>& Catalog() const { return m_imagesInfo; }

private:
    enum class Opening { OwnStyle, FromLeft };
    struct Switch {
        BaseWindow* target = nullptr;
        LibraryTabButton* tab = nullptr;
        WindowOpenStyle closeStyle = WindowOpenStyle::FromLeft;
        Opening opening = Opening::OwnStyle;
        bool toAllCategories = false;
        bool clickBeforeOpen = false;
        std::function<void()> prepare;
        std::function<void()> after;
    };
    void SwitchPage(Switch change);
    bool OnLibraryPage() const;
    void OnCatalog(std::shared_ptr<ImagesInfo> catalog);
    void OnPageStartOpen(LibraryTabButton* tab);
    void ConnectStartOpen(BaseWindow* page, engine::Ref<LibraryTabButton> tab);
    void InitMyWorks();
    void InitPhotos();
    void WriteBestTime();
    static bool ActiveAndEnabled(BaseWindow* page);
    engine::Routine PlaneRoutine();
    engine::Routine CountdownRoutine();

    bool m_buttonsBlocked = false;
    bool m_inited = false;
    bool m_initialized = false;
    std::shared_ptr<ImagesInfo> m_imagesInfo;
    engine::Ref<BaseWindow> m_currentWindow;
    engine::RoutineHandle m_plane;
};

}  // namespace tesselka
