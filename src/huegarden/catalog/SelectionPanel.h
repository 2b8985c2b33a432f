#pragma once
// The HueGarden catalog screen, the bottom panel of the stack: four pages
// behind a bottom tab bar (albums, my works, themes, discover), a top bar
// (music switch, diamonds, hints, privacy) and the start-up downloads that
// fill it. The album page is a pager of album pages with a tab strip; only
// the cells near the view exist (the albums' visibility passes, run after
// every frame's updates while this is the visible panel).
//
// Start-up: the string table once, then the album configuration, fetched
// again each frame until it answers, behind the loading overlay; then the
// pages and tabs, the overlay hidden, every album's lists started (each
// retried on its own), and one frame later the my-works build, which waits
// for every list. A catalog file that fails to parse is logged and treated
// as read up to the bad entry: the pages are built from the albums read,
// and a list is flagged loaded as after a successful read, so nothing
// waiting for it waits forever.
//
// The screen releases every cell and stops its unload loop and its
// my-works build while another panel is above it; both start again, and
// the visible cells return, when it is on top again.
//
// My works: every catalog picture with saved progress, once per picture
// name (the first record met in album order), in an undone and a
// completed list, each newest first by its save time (a time that does not
// read back sorts as the oldest), as two columns of cells that exist only
// while they overlap the list's viewport. Tapping a work opens the action
// panel over the page (continue, replay, delete, share, save, cancel); the
// page's cells stay as they are while it is open.
// A theme, the puzzle album, a featured album or the activity calendar can
// open on a page of its own over the themes or discover page (a vertical
// grid with a back button; a theme's page also shows its banner, name and,
// until bought, the buy button). Its cells are measured once when it opens
// and shown or given back by the page's visibility pass after every frame.

#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "src/huegarden/catalog/Album.h"
#include "src/huegarden/catalog/BannerItem.h"
#include "src/huegarden/catalog/BannerScroll.h"
#include "src/huegarden/catalog/BasePanel.h"
#include "src/huegarden/catalog/BtnImagesAsset.h"
#include "src/huegarden/catalog/TextureItem.h"
#include "src/huegarden/catalog/CatalogTypes.h"
#include "src/huegarden/catalog/VHScrollRect.h"
#include "src/huegarden/data/MessageManager.h"

namespace huegarden {

class SelectionPanel : public BasePanel {
public:
    static constexpr const char* kScrollChildren = "SelectionPrefabs/scroll_Children";
    static constexpr const char* kBtnSlideToAlbum = "SelectionPrefabs/btn_SlideToAlbum";
    static constexpr const char* kItemFeaturedAlbum = "SelectionPrefabs/item_FeaturedAlbum";
    static constexpr const char* kBackgroundMusic = "AudioClip/audioClip_Background";
    static constexpr float kUnloadInterval = 5.0f;

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnEnter() override;
    void OnPause() override;
    void OnResume() override;
    void OnExit() override;
    void RecyclingResources() override;
    void GoBack() override;
    // After every frame's updates: the my-works visibility pass, then the
    // single-collection page's.
    void LateUpdate() override;

    // Buttons.
    void AudioBtnClick();
    void ShowSelectionPanelNormal();
    void HideSelectionPanelNormal();
    void ShowThemesPanel();
    void HideThemesPanel();
    void ShowDiscoverPanel();
    void HideDiscoverPanel();
    void ShowHistoricalAlbum();
    void HideHistoricalAlbum();
    void ShowSignInPanel();
    // Records today's sign-in and pays its reward (doubled after the
    // video); nothing but a log line when today's sign-in is recorded.
    void SignIn(bool isDouble);
    // The banners of the registry, made once the album configuration is read.
    void InitBannerItems();
    void BannerItemClick(const std::shared_ptr<BannerItem>& bannerItem);

    // The diamonds and the "Sign" value of the n-th day of a streak.
    struct SignInReward {
        int diamonds;
        const char* value;
    };
    static SignInReward SignInRewardOf(int days);

    void ShowUndoneHistory();
    void ShowCompletedHistory();

    // The my-works action panel.
    void HistoricalObject_Continue();
    void HistoricalObject_Replay();
    void HistoricalObject_Delete();
    void HistoricalObject_Share();
    void HistoricalObject_Save();
    void HistoricalObject_Cancel();

    // Messages.
    void UpdateTapBarTopUI(const MessageArgs& objs);
    void PlayGame(const MessageArgs& objs);
    void ShowCompletedPanel(const MessageArgs& objs);
    void DoubleSignIn(const MessageArgs& objs);
    // A theme was bought: the open theme page's buy button follows, and the
    // counters are redrawn. The first argument is the theme (a
    // std::shared_ptr<ThemeItem> or a ThemeItem*); anything else is logged.
    void UpdateAlonePanel(const MessageArgs& objs);

    // The single-collection page. A theme's page, with the banner the caller
    // has loaded (or none), over the themes page; an album's page (puzzles,
    // a featured album or the calendar) over the discover page.
    void ShowAlonePanel(ThemeItem& themeItem, std::shared_ptr<engine::Texture2D> themeBanner);
    void ShowAlonePanel(Album& album);
    // Back to the page it was opened from.
    void HideAlonePanel();
    // Shows the open page's cells that overlap its viewport, gives the
    // others back; only while the catalog is visible.
    void ShowAlonePanelDragEvent();

    void HistoricalTextureItemClick(const MessageArgs& objs);
    void HistoricalObject_Replay(const MessageArgs& objs);
    void HistoricalObject_Delete(const MessageArgs& objs);

    // The my-works grid: the anchored position of work i with pitch P
    // (520 completed, 535 undone) and the content's height for n works.
    static glm::vec2 HistoricalPosition(std::size_t i, float pitch);
    static float HistoricalContentHeight(std::size_t n, float pitch);
    // Newest first by the save time; a time that does not read back is the oldest.
    static void SortHistorical(std::vector<std::shared_ptr<TextureItem>>& list);
    static constexpr float kPitchCompleted = 520;
    static constexpr float kPitchUndone = 535;
    // The cell visibility pass of the shown sub-list.
    void HistoricalScrollDragEvent();
    // A new my-works build; its gathering and placing run within this call
    // once every list has loaded.
    void StartHistoricalBuild();

    void LoadBtnImagesAsset();
    // Pages and tabs for the albums that have none yet.
    void InjectAlbumScroll();
    // The parents' per-frame pass of a page.
    void AlbumParentScrollDragEvent(SelectionPanelEnum panelEnum);
    // Whether an album page at x in the pager's viewport (its edges left and
    // right of x) counts as visible: an edge within twice the viewport's
    // extent around the viewport's pivot.
    static bool PageInView(float x, float left, float right, float viewMin, float viewMax);
    void StartUnloadUnusedAssets();
    void StopUnloadUnusedAssets();

    // For tests and the scene's scripts.
    bool IsUpdateAlbumShow() const { return isUpdateAlbumShow; }
    bool IsUnloadRunning() const { return unloadRoutine.IsRunning(); }
    bool IsHistoricalBuildRunning() const { return historicalBuild.IsRunning(); }
    bool IsLoadHistoricalAlbumDone() const { return isLoadHistoricalAlbumDone; }
    bool IsAlbumDataReady() const { return isAlbumDataReady; }
    int UnloadCount() const { return unloadCount; }
    VHScrollRect* AlbumPager() const { return panel_Normal_Scroll_AlbumParent.Get(); }
    VHScrollRect* ThemesScroll() const { return scroll_themes.Get(); }
    VHScrollRect* DiscoverScroll() const { return panel_scroll_discover.Get(); }
    engine::ui::ScrollRect* AlbumTabs() const { return panel_Normal_Btn_Scroll.Get(); }
    const std::string& LastClickAlbumName() const { return lastClickBtn_AlbumName; }
    bool IsShowAlone() const { return isShowAlone; }
    engine::ui::ScrollRect* AloneScroll() const { return scroll_ShowAlone.Get(); }
    const ThemeItem* AloneTheme() const { return themeItem_ShowAlone; }
    const Album* AloneAlbum() const { return album_ShowAlone; }
    const BtnImagesAsset* Asset(const std::string& name) const;
    BannerScroll* Banners() const;
    using WorkList = std::vector<std::shared_ptr<TextureItem>>;
    const std::optional<WorkList>& UndoneWorks() const { return list_HistoricalTextureItem_Undone; }
    const std::optional<WorkList>& CompletedWorks() const { return list_HistoricalTextureItem_Completed; }
    bool IsHistoricalAlbumShow() const { return isHistoricalAlbumShow; }
    bool IsShowUndoneHistory() const { return isShowUndoneHistory; }
    bool IsShowCompletedHistory() const { return isShowCompletedHistory; }
    const std::shared_ptr<TextureItem>& SelectedWork() const { return selectedHistoricalTextureItem; }
    engine::ui::ScrollRect* UndoneScroll() const { return panel_Historical_Scroll_Undone.Get(); }
    engine::ui::ScrollRect* CompletedScroll() const { return panel_Historical_Scroll_Completed.Get(); }
    engine::GameObject* ActionPanel() const { return panel_SelectedHistoricalPanel.Get(); }
    // The file of the last successful gallery save; empty before one.
    const std::string& LastSavedPicture() const { return lastSavedPicture; }

private:
    engine::Routine LoadAlbumData();
    engine::Routine UnloadUnusedAssetsIEnumerator();
    engine::Routine LoadHistoricalAlbumIEnumerator();
    engine::Routine WaitForActivityAlbumToLoad(std::shared_ptr<Album> album);
    void StartAlbumLoads(const std::shared_ptr<Album>& album);
    void StopHistoricalBuild();
    void SelectAlbumTab(engine::GameObject* tab, const std::shared_ptr<Album>& album);
    // The sign-in panel's day text, marks and buttons for a streak of `days`.
    void ShowSignInState(int days, bool markDay, bool buttonsOn);
    engine::Routine WaitForHistoryLoaded();
    engine::Routine SaveAsPictureIEnumerator();
    void BindWorksPage();
    // Positions, measured local positions and the content height of a list.
    void PlaceHistorical(WorkList& list, float pitch, engine::ui::ScrollRect* scroll);
    static void HideCells(const std::optional<WorkList>& list);
    void ClearHistoricalSelection();
    void SetListLooks(const char* buttonPath, const char* asset, bool on);
    void HideActionPanel();
    // The board is opened for the selected work; a failed open gives the
    // page its passes back.
    void OpenSelectedWork();
    void Seam(const char* what) const;
    // The single-collection page's node of that name, activated with its
    // back button bound; its scroll view becomes scroll_ShowAlone.
    engine::GameObject* OpenAloneNode(const char* node);
    void HideAloneCells();
    void RefreshBuyButton(const ThemeItem& theme);

    // A page of the bottom tab bar.
    struct Page {
        const char* button;
        const char* asset;
        const char* analytics;
        SelectionPanelEnum panelEnum;
    };
    static constexpr Page kAlbumsPage{"tapBar_bottom/btn_Album", "btn_Album", "item_P", SelectionPanelEnum::Normal};
    static constexpr Page kThemesPage{"tapBar_bottom/btn_Themes", "btn_Themes", "item_T", SelectionPanelEnum::Themes};
    static constexpr Page kDiscoverPage{"tapBar_bottom/btn_Discover", "btn_Discover", "item_f", SelectionPanelEnum::Discover};
    void ShowPage(const Page& page, engine::GameObject* object, bool& shown);
    void HidePage(const Page& page, engine::GameObject* object, bool& shown);
    void SetButtonLook(const char* buttonPath, const char* asset, bool on);
    engine::GameObject* FindObject(std::string_view path) const;
    void BindButton(std::string_view path, std::function<void()> click);

    engine::Ref<engine::GameObject> panel_Normal;
    engine::Ref<VHScrollRect> panel_Normal_Scroll_AlbumParent;
    engine::Ref<engine::ui::ScrollRect> panel_Normal_Btn_Scroll;
    bool isPanelNormalShow = false;
    engine::Ref<engine::GameObject> firstNormalAlbumButton;
    engine::Ref<engine::GameObject> lastClickBtn;
    std::string lastClickBtn_AlbumName;

    engine::Ref<engine::GameObject> panel_DisCover;
    engine::Ref<VHScrollRect> panel_scroll_discover;
    engine::Ref<engine::GameObject> activityPuzzleNode;
    engine::Ref<engine::GameObject> puzzleNode;
    engine::Ref<VHScrollRect> scroll_puzzles;
    engine::Ref<engine::GameObject> activityAlbumNode;
    engine::Ref<VHScrollRect> scroll_activityAlbum;
    bool isDiscoverShow = false;

    engine::Ref<engine::GameObject> panel_Themes;
    engine::Ref<VHScrollRect> scroll_themes;
    bool isThemesShow = false;

    engine::Ref<engine::GameObject> panel_ShowAlone;
    bool isShowAlone = false;
    engine::Ref<engine::ui::ScrollRect> scroll_ShowAlone;
    engine::Ref<engine::GameObject> node_ShowAlone;
    // Records live in the registry for the scene, as this panel does.
    ThemeItem* themeItem_ShowAlone = nullptr;
    Album* album_ShowAlone = nullptr;
    engine::Ref<engine::GameObject> panel_SignIn;
    engine::Ref<engine::GameObject> panel_SignIn_Content;
    engine::Ref<engine::GameObject> bannerScroll;
    engine::Ref<engine::GameObject> panel_Historical;
    engine::Ref<engine::GameObject> panel_SelectedHistoricalPanel;
    engine::Ref<engine::ui::ScrollRect> panel_Historical_Scroll_Completed;
    engine::Ref<engine::ui::ScrollRect> panel_Historical_Scroll_Undone;
    bool isHistoricalAlbumShow = false;
    bool isShowCompletedHistory = false;
    bool isShowUndoneHistory = false;
    bool isLoadHistoricalAlbumDone = false;
    engine::RoutineHandle waitForHistory;
    bool waitForHistoryStarted = false;
    std::optional<WorkList> list_HistoricalTextureItem_Undone;
    std::optional<WorkList> list_HistoricalTextureItem_Completed;
    std::shared_ptr<TextureItem> selectedHistoricalTextureItem;
    std::string lastSavedPicture;

    std::map<std::string, std::shared_ptr<const BtnImagesAsset>> dict_BtnImagesAsset;
    engine::RoutineHandle unloadRoutine;
    engine::RoutineHandle historicalBuild;
    bool isUpdateAlbumShow = false;
    bool isAlbumDataReady = false;
    int unloadCount = 0;
};

}  // namespace huegarden
