/*
 * Runs the catalog's main screen: its pages, tabs, start-up downloads and life on the panel stack.
 * OnCreated looks up the scene nodes and binds buttons; OnFirstFrame starts LoadAlbumData, which
 * reads the string table and the album configuration, builds the pages and then asks for the
 * picture lists. The answers set isImagesJsonLoaded on albums and items, and
 * AlbumParentScrollDragEvent shows or hides albums by what is in view. One flag per page and
 * isUpdateAlbumShow gate that pass, so they must match what is on screen. Callbacks hold albums
 * weakly, since an answer can come late.
 */
#include "src/huegarden/catalog/SelectionPanel.h"

#include <any>
#include <utility>

#include "engine/host/HostRegistry.h"
#include "engine/host/ObjectRef.h"
#include "engine/log/Log.h"
#include "engine/runtime/Assets.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/root/MainManager.h"
#include "src/huegarden/catalog/JsonParserManager.h"
#include "src/huegarden/catalog/LoadingPanel.h"
#include "src/huegarden/catalog/PoolManager.h"
#include "src/huegarden/catalog/PuzzleItem.h"
#include "src/huegarden/catalog/TextureItem.h"
#include "src/huegarden/catalog/ThemeItem.h"
#include "src/huegarden/catalog/TipsPanel.h"
#include "src/huegarden/catalog/UIManager.h"
#include "src/huegarden/data/GlobalControl.h"
#include "src/huegarden/data/TranslatableText.h"

namespace huegarden {
namespace {

using engine::GameObject;
using engine::ui::RectTransform;

constexpr const char* kTextureFolder = "Quorvex/TextureInfoFolder_v4/";

// The tabs of the bottom bar (the my-works page's own switches share them).
constexpr const char* kBtnAlbum = "tapBar_bottom/btn_Album";
constexpr const char* kBtnThemes = "tapBar_bottom/btn_Themes";
constexpr const char* kBtnDiscover = "tapBar_bottom/btn_Discover";
constexpr const char* kBtnHistorical = "tapBar_bottom/btn_HistoricalAlbum";
constexpr const char* kBtnAudio = "tapBar_top/btn_Audio";

// An absent error and an empty one both mean success, so past a false result the error can be
// dereferenced.
bool Succeeded(const ResourceLoaderManager::Error& error) { return !error || error->empty(); }

engine::ui::Text* FirstText(GameObject* object) {
    return object ? object->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
}

// Takes null and hands it on, so lookups can be nested without a check between them.
GameObject* Child(GameObject* object, std::string_view path) {
    if (!object) return nullptr;
    engine::Transform* found = object->transform().Find(path);
    return found ? &found->gameObject() : nullptr;
}

// The two overloads give themes and puzzles one name for their folder, which lets the generic
// picture-list loader in StartAlbumLoads serve both.
const std::string& FolderOf(const ThemeItem& theme) { return theme.themeFolderName; }
const std::string& FolderOf(const PuzzleItem& puzzle) { return puzzle.puzzleFolderName; }

engine::Color Rgba(engine::Color32 c) { return engine::Color::FromBytes(c); }

// The first catalog item of a message's arguments, of the kinds a cell sends.
std::shared_ptr<BaseItem> ItemOf(const MessageArgs& objs, bool puzzleToo) {
    if (objs.empty()) return nullptr;
    const std::any& first = objs.front();
    // any_cast matches the stored type exactly, without converting between pointer types, so an
    // item sent as TextureItem, BaseItem or PuzzleItem needs a try of its own. Through BaseItem
    // the real kind is checked as well.
    if (auto* item = std::any_cast<std::shared_ptr<TextureItem>>(&first)) return *item;
    if (auto* base = std::any_cast<std::shared_ptr<BaseItem>>(&first)) {
        if (std::dynamic_pointer_cast<TextureItem>(*base)) return *base;
        if (puzzleToo && std::dynamic_pointer_cast<PuzzleItem>(*base)) return *base;
        // No further try is needed: the argument holds a BaseItem pointer, so the PuzzleItem cast
        // below could not match.
        return nullptr;
    }
    if (puzzleToo) {
        if (auto* puzzle = std::any_cast<std::shared_ptr<PuzzleItem>>(&first)) return *puzzle;
    }
    return nullptr;
}

}  // namespace

GameObject* SelectionPanel::FindObject(std::string_view path) const { return Child(&gameObject(), path); }

// Adds a listener without removing earlier ones, so a path bound twice runs both clicks. A missing
// button costs a warning and the rest of the screen is still bound.
void SelectionPanel::BindButton(std::string_view path, std::function<void()> click) {
    GameObject* object = FindObject(path);
    auto* button = object ? object->GetComponent<engine::ui::Button>() : nullptr;
    if (!button) {
        engine::Log::Warning("SelectionPanel: no button " + std::string(path));
        return;
    }
    button->OnClick().AddListener(std::move(click));
}

void SelectionPanel::Seam(const char* what) const {
    engine::Log::Info(std::string("SelectionPanel: ") + what + " is not part of this build yet");
}

// Nodes are looked up once and kept as references; a scene without one of them leaves the
// reference empty, and the code that uses it tests for that.
void SelectionPanel::OnCreated() {
    BasePanel::OnCreated();

    panel_Normal = FindObject("panel_Normal");
    if (GameObject* pager = Child(panel_Normal.Get(), "scroll_AlbumParent"))
        panel_Normal_Scroll_AlbumParent = pager->GetComponent<VHScrollRect>();
    if (GameObject* tabs = Child(panel_Normal.Get(), "btn_Scroll"))
        panel_Normal_Btn_Scroll = tabs->GetComponent<engine::ui::ScrollRect>();
    if (VHScrollRect* pager = panel_Normal_Scroll_AlbumParent.Get()) {
        pager->SetAsParent(SelectionPanelEnum::Normal, true);
        // Scroll movement feeds the same pass for this pager, the discover page and the themes
        // page; the enum tells them apart.
        pager->InjectScroll_ParentDragEvent([this](SelectionPanelEnum e) { AlbumParentScrollDragEvent(e); });
        pager->SetBtn_Scroll(panel_Normal_Btn_Scroll.Get());
    }

    BindWorksPage();
    BindButton("panel_Historical/tapBar/btn_signIn", [this] { ShowSignInPanel(); });

    panel_SignIn = FindObject("panel_SignIn");
    panel_SignIn_Content = Child(panel_SignIn.Get(), "content");
    BindButton("panel_SignIn/btn_DoubleReceipt", [this] {
        if (globalControl) globalControl->ShowRewardVideo(ShowRewardVideoEventsName::DoubleSignIn);
    });
    BindButton("panel_SignIn/btn_Receive", [this] { SignIn(false); });

    panel_DisCover = FindObject("panel_Discover");
    if (GameObject* discover = Child(panel_DisCover.Get(), "scroll_Discover")) {
        panel_scroll_discover = discover->GetComponent<VHScrollRect>();
        if (VHScrollRect* scroll = panel_scroll_discover.Get()) {
            scroll->SetAsParent(SelectionPanelEnum::Discover, false);
            scroll->InjectScroll_ParentDragEvent([this](SelectionPanelEnum e) { AlbumParentScrollDragEvent(e); });
            // The discover strips live inside the scroll's content. Without it their references
            // stay empty, and InjectAlbumScroll then skips the puzzle and activity albums.
            if (RectTransform* content = scroll->Content()) {
                GameObject* c = &content->gameObject();
                activityPuzzleNode = Child(c, "ActivityPuzzle");
                puzzleNode = Child(c, "Puzzle");
                if (GameObject* strip = Child(puzzleNode.Get(), "scroll_Puzzles")) scroll_puzzles = strip->GetComponent<VHScrollRect>();
                activityAlbumNode = Child(c, "ActivityAlbum");
                if (GameObject* strip = Child(activityAlbumNode.Get(), "scroll_ActivityAlbum"))
                    scroll_activityAlbum = strip->GetComponent<VHScrollRect>();
            }
        }
    }

    panel_Themes = FindObject("panel_Themes");
    if (GameObject* themes = Child(panel_Themes.Get(), "scroll_Themes")) {
        scroll_themes = themes->GetComponent<VHScrollRect>();
        if (VHScrollRect* scroll = scroll_themes.Get()) {
            scroll->SetAsParent(SelectionPanelEnum::Themes, false);
            scroll->InjectScroll_ParentDragEvent([this](SelectionPanelEnum e) { AlbumParentScrollDragEvent(e); });
        }
    }

    bannerScroll = FindObject("panel_Normal/scroll_Banner");
    panel_ShowAlone = FindObject("panel_ShowAlone");

    BindButton(kBtnAudio, [this] { AudioBtnClick(); });
    BindButton("tapBar_top/diamond", [this] {
        if (TipsPanel* tips = globalControl ? TipsPanel::Of(*globalControl) : nullptr) tips->ShowAddDiamonds();
    });
    BindButton("tapBar_top/promptProps", [this] {
        if (TipsPanel* tips = globalControl ? TipsPanel::Of(*globalControl) : nullptr) tips->ShowAddProps();
    });

    BindButton(kBtnAlbum, [this] { ShowSelectionPanelNormal(); });
    BindButton(kBtnHistorical, [this] { ShowHistoricalAlbum(); });
    BindButton(kBtnThemes, [this] { ShowThemesPanel(); });
    BindButton(kBtnDiscover, [this] { ShowDiscoverPanel(); });
    BindButton("tapBar_bottom/btn_signIn", [this] { ShowSignInPanel(); });
    BindButton("tapBar_bottom/btn_Tesselka", [] {
        if (tesselka::MainManager* main = tesselka::MainManager::Instance()) main->ButtonToTesselka();
    });

    // The two hooks below are static members and can outlast this panel; the reference turns empty
    // once it is destroyed, and the calls then do nothing.
    engine::Ref<SelectionPanel> self(this);
    ThemeItem::showAlonePanel = [self](ThemeItem& theme, std::shared_ptr<engine::Texture2D> banner) {
        if (SelectionPanel* panel = self.Get()) panel->ShowAlonePanel(theme, std::move(banner));
    };
    Album::showAlonePanel = [self](Album& album) {
        if (SelectionPanel* panel = self.Get()) panel->ShowAlonePanel(album);
    };
}

void SelectionPanel::OnFirstFrame() {
    BasePanel::OnFirstFrame();
    GlobalControl* control = globalControl;
    if (!control) return;
    // Must precede the button looks below: SetButtonLook takes its sprites and colours from this
    // table and changes nothing when the entry is absent.
    LoadBtnImagesAsset();
    std::int32_t lastDay = 0;
    const bool signedIn = control->IsSignIn(lastDay);
    if (!signedIn) ShowSignInPanel();
    SetButtonLook(kBtnAudio, "btn_Audio", control->GetIsAudioOn());
    // The album page opens shown.
    SetButtonLook(kBtnAlbum, "btn_Album", true);
    BindButton("tapBar_top/btn_PrivacyPolicy", [this] {
        if (TipsPanel* tips = globalControl ? TipsPanel::Of(*globalControl) : nullptr) tips->ShowPrivacyPolicy();
    });
    if (GameObject* dot = FindObject("tapBar_bottom/btn_Discover/node_reddot"))
        dot->SetActive(control->IsDiscoverButtonShowRedDot());
    if (GameObject* signIn = FindObject("tapBar_bottom/btn_signIn")) signIn->SetActive(!signedIn);
    // Called directly with empty arguments to fill the counters once; later updates arrive through
    // the message of the same name.
    UpdateTapBarTopUI({});
    // Started past the check of the root object, which the routine uses without testing it again.
    StartRoutine(LoadAlbumData());

    engine::Ref<SelectionPanel> self(this);
    // Ties a message to a member function. The panel is captured as a reference that empties on
    // destruction, so a message sent after that finds no panel and is dropped.
    auto listen = [&](MethodName id, void (SelectionPanel::*handler)(const MessageArgs&)) {
        control->AddListener(id, MessageDelegate([self, handler](const MessageArgs& args) {
                                 if (SelectionPanel* panel = self.Get()) (panel->*handler)(args);
                             }));
    };
    listen(MethodName::UpdateAlonePanel, &SelectionPanel::UpdateAlonePanel);
    listen(MethodName::UpdateTapBarTopUI, &SelectionPanel::UpdateTapBarTopUI);
    listen(MethodName::DoubleSignIn, &SelectionPanel::DoubleSignIn);
    listen(MethodName::PlayGame, &SelectionPanel::PlayGame);
    listen(MethodName::ShowCompletedPanel, &SelectionPanel::ShowCompletedPanel);
    listen(MethodName::HistoricalTextureItemClick, &SelectionPanel::HistoricalTextureItemClick);
    void (SelectionPanel::*replay)(const MessageArgs&) = &SelectionPanel::HistoricalObject_Replay;
    void (SelectionPanel::*remove)(const MessageArgs&) = &SelectionPanel::HistoricalObject_Delete;
    listen(MethodName::HistoricalObject_Replay, replay);
    listen(MethodName::HistoricalObject_Delete, remove);
}

void SelectionPanel::OnFrame() { BasePanel::OnFrame(); }

void SelectionPanel::LoadBtnImagesAsset() {
    dict_BtnImagesAsset.clear();
    // Keyed by the name inside the asset, not its file name; of two assets with the same name the
    // later one wins.
    for (const auto& asset : engine::Assets::LoadAll<BtnImagesAsset>(BtnImagesAsset::kFolder))
        dict_BtnImagesAsset[asset->btnName] = asset;
}

const BtnImagesAsset* SelectionPanel::Asset(const std::string& name) const {
    auto it = dict_BtnImagesAsset.find(name);
    return it == dict_BtnImagesAsset.end() ? nullptr : it->second.get();
}

// The two parts are independent: a button without an image can still change its text colour. An
// unknown asset or path leaves the look as it was.
void SelectionPanel::SetButtonLook(const char* buttonPath, const char* asset, bool on) {
    const BtnImagesAsset* looks = Asset(asset);
    GameObject* button = FindObject(buttonPath);
    if (!looks || !button) return;
    if (auto* image = button->GetComponent<engine::ui::Image>()) image->SetSprite(on ? looks->sprite_on : looks->sprite_off);
    if (GameObject* text = Child(button, "Text")) {
        if (auto* label = text->GetComponent<engine::ui::Text>()) label->SetColor(Rgba(on ? looks->textColor_on : looks->textColor_off));
    }
}

void SelectionPanel::UpdateTapBarTopUI(const MessageArgs&) {
    if (!globalControl) return;
    if (auto* text = FirstText(FindObject("tapBar_top/diamond"))) text->SetText(std::to_string(globalControl->GetNumberOfDiamonds()));
    if (auto* text = FirstText(FindObject("tapBar_top/promptProps"))) text->SetText(std::to_string(globalControl->GetNumberOfProps()));
}

void SelectionPanel::PlayGame(const MessageArgs& objs) {
    // Puzzles are refused here: false limits the first argument to a TextureItem, and an empty
    // pointer of that type ends in the same error.
    std::shared_ptr<BaseItem> item = ItemOf(objs, false);
    if (!item || !globalControl || !uIManager) {
        engine::Log::Error("Parameter error.");
        return;
    }
    // Stored before the push, so the item is in place when the new panel starts.
    globalControl->SetCurrentGameTextureItem(std::move(item));
    // A board that cannot be made leaves the catalog on top: its pages
    // must not stay frozen by an action panel's open.
    if (!uIManager->PushPanel(PanelType::GamePanel) && IsVisiblePanel()) isUpdateAlbumShow = true;
}

void SelectionPanel::ShowCompletedPanel(const MessageArgs& objs) {
    // Accepts a whole puzzle too, which is what a finished puzzle card sends in
    // PuzzleItem::CardRoutine.
    std::shared_ptr<BaseItem> item = ItemOf(objs, true);
    if (!item || !globalControl || !uIManager) {
        engine::Log::Error("Parameter error.");
        return;
    }
    globalControl->SetCurrentGameTextureItem(std::move(item));
    uIManager->PushPanel(PanelType::CompletedPanel);
}

// ---- Start-up -------------------------------------------------------------

engine::Routine SelectionPanel::LoadAlbumData() {
    GlobalControl* control = globalControl;
    LoadingPanel* loading = LoadingPanel::Of(*control);
    if (loading) loading->ShowLoading();

    // Waited for before any label is made, because InjectAlbumScroll calls Translate on the tab
    // and strip names. A failed download is logged and start-up goes on.
    co_await control->LoadServerCsv(GlobalControl::DefaultServer() + "Localization.csv",
                                    [control](const ResourceLoaderManager::Error& error, const std::string& text) {
                                        if (Succeeded(error)) control->AddCsvData(text);
                                        else engine::Log::Error("SelectionPanel: string table: " + *error);
                                    });

    const std::string config = GlobalControl::IsOverseasBuild()
                                   ? GlobalControl::OverseasServer() + "album_config.json"
                                   : GlobalControl::DefaultServer() + "Quorvex/album_config_v3.json";
    co_await control->LoadServerAlbumDataIEnumerator(
        config, [control](const ResourceLoaderManager::Error& error, const std::string& text) {
            if (!Succeeded(error)) return;  // the loader logs and asks again
            JsonParserManager* reader = JsonParserManager::Of(*control);
            // A bad entry ends the read; the albums and banners before it
            // make the screen, and the fetch is not repeated.
            if (reader && !reader->ParseAlbumData(text))
                engine::Log::Error("SelectionPanel: the album configuration failed to parse; building what was read");
        });

    co_await engine::NextFrame();

    // The pages need the albums just parsed. They are built before the picture lists are
    // requested, so that an album's scroll is in place when its pictures arrive.
    InjectAlbumScroll();
    InitBannerItems();
    if (loading) loading->HideLoading();
    // Opens the way for OnResume to restart the my-works build; before this point a resume would
    // have nothing to build from.
    isAlbumDataReady = true;
    // A copy: a list's parse may add albums to the registry.
    const auto albums = control->GetAlbumDict();
    for (const auto& [name, album] : albums) StartAlbumLoads(album);

    co_await engine::NextFrame();
    // Starts without waiting for the picture lists, whose answers may still be on their way.
    StartHistoricalBuild();
}

void SelectionPanel::StartAlbumLoads(const std::shared_ptr<Album>& album) {
    GlobalControl* control = globalControl;
    if (!album || !control) return;
    // Answers can arrive after the album has gone; the callbacks lock this pointer and drop the
    // answer if that fails.
    const std::weak_ptr<Album> weak = album;
    const std::string folder = GlobalControl::DefaultServer() + kTextureFolder + album->albumFolderName + "/";
    // Every list callback: logged and skipped on a download error; a parse
    // failure is logged and the list counts as read up to its bad entry.
    auto onList = [control, weak](const char* what, auto parse) {
        // Wraps a parse step in the handling common to the album lists. After a download error the
        // parse is not run, so the isImagesJsonLoaded flag it would set stays off and the album
        // counts as unread.
        return [control, weak, what, parse](const ResourceLoaderManager::Error& error, const std::string& text) {
            std::shared_ptr<Album> a = weak.lock();
            JsonParserManager* reader = JsonParserManager::Of(*control);
            if (!a || !reader) return;
            if (!Succeeded(error)) {
                engine::Log::Error(std::string("SelectionPanel: ") + what + " of " + a->albumName + ": " + *error);
                return;
            }
            if (!parse(*reader, text, a))
                engine::Log::Error(std::string("SelectionPanel: ") + what + " of " + a->albumName +
                                   " failed to parse; going on with what was read");
        };
    };
    auto pictureLists = [control, weak](auto& items, auto parse) {
        // A theme or puzzle has a picture list of its own, so one request goes out per item. The
        // item is held weakly by itself, since the map it came from may be temporary, as with the
        // activity puzzle below.
        for (auto& [name, item] : items) {
            const std::weak_ptr<std::decay_t<decltype(*item)>> each = item;
            std::shared_ptr<Album> a = weak.lock();
            if (!a) return;
            const std::string url = GlobalControl::DefaultServer() + kTextureFolder + a->albumFolderName + "/" +
                                    FolderOf(*item) + "/images.json";
            control->LoadServerTextureItem(url, [control, each, parse](const ResourceLoaderManager::Error& error,
                                                                       const std::string& text) {
                auto target = each.lock();
                JsonParserManager* reader = JsonParserManager::Of(*control);
                if (!target || !reader) return;
                if (!Succeeded(error)) {
                    engine::Log::Error("SelectionPanel: picture list: " + *error);
                    return;
                }
                if (!parse(*reader, text, target))
                    engine::Log::Error("SelectionPanel: a picture list failed to parse; going on with what was read");
                // Set after the parse and also when it stopped early, because PuzzleItemShow
                // refuses to bind until it is on; with a failed download it stays off.
                target->isImagesJsonLoaded = true;
            });
        }
    };

    // A list whose read flags its album (also when the read stopped at a bad entry).
    using Parse = bool (JsonParserManager::*)(std::string_view, const std::shared_ptr<Album>&);
    auto flagging = [](Parse parse) {
        return [parse](JsonParserManager& r, const std::string& t, const std::shared_ptr<Album>& a) {
            const bool ok = (r.*parse)(t, a);
            // Raised after the parse, so that a reader seeing the flag finds the entries in place.
            a->isImagesJsonLoaded = true;
            return ok;
        };
    };

    switch (album->albumType) {
        case AlbumType::Normal: {
            // The overseas edition takes normal picture lists from its own server; the lists of
            // the other kinds come from the default server in either case.
            const std::string url = (GlobalControl::IsOverseasBuild()
                                         ? GlobalControl::OverseasServer() + "TextureInfoFolder_v4/" + album->albumFolderName + "/"
                                         : folder) +
                                    "images.json";
            control->LoadServerTextureItem(url, onList("the picture list", flagging(&JsonParserManager::ParseImagesData)));
            break;
        }
        case AlbumType::Newest:
            control->LoadServerTextureItem(folder + "images.json",
                                           onList("the newest order", flagging(&JsonParserManager::ParseNewestImagesData)));
            break;
        // Nothing is requested for this kind.
        case AlbumType::Hot:
            break;
        case AlbumType::Themes:
            control->LoadServerTextureItem(
                folder + "themes_config.json",
                onList("the theme configuration", [pictureLists](JsonParserManager& r, const std::string& t,
                                                                 const std::shared_ptr<Album>& a) {
                    // Filling the theme map comes first because pictureLists walks it. A parse
                    // that stops early still gets pictures for the themes read before the bad
                    // entry.
                    const bool ok = r.ParseThemesData(t, a);
                    pictureLists(a->Dict_ThemeItem, [](JsonParserManager& rr, const std::string& tt,
                                                       const std::shared_ptr<ThemeItem>& theme) {
                        return rr.ParseThemesImagesData(tt, theme);
                    });
                    return ok;
                }));
            break;
        case AlbumType::Puzzles:
            control->LoadServerTextureItem(
                folder + "puzzles_config.json",
                onList("the puzzle configuration", [pictureLists](JsonParserManager& r, const std::string& t,
                                                                  const std::shared_ptr<Album>& a) {
                    const bool ok = r.ParsePuzzlesData(t, a);
                    a->isImagesJsonLoaded = true;
                    auto parse = [](JsonParserManager& rr, const std::string& tt, const std::shared_ptr<PuzzleItem>& p) {
                        return rr.ParsePuzzlesImagesData(tt, p);
                    };
                    pictureLists(a->Dict_PuzzleItem, parse);
                    // The activity puzzle is kept in a field of its own, so it is passed through a
                    // one-entry map. The map may end with this block, as the callbacks hold the
                    // puzzle and not the map.
                    if (a->ActivityPuzzleItem) {
                        Album::Dict<PuzzleItem> activity;
                        activity.emplace(a->ActivityPuzzleItem->puzzleName, a->ActivityPuzzleItem);
                        pictureLists(activity, parse);
                    }
                    return ok;
                }));
            break;
        case AlbumType::ActivityAlbum:
            StartRoutine(WaitForActivityAlbumToLoad(album));
            break;
        case AlbumType::Featured:
            control->LoadServerTextureItem(folder + "images.json",
                                           onList("the featured list", flagging(&JsonParserManager::ParseFeaturedImagesData)));
            break;
    }
}

// The album is taken by value, so the coroutine keeps it alive over its waits. It asks once a
// frame whether the normal albums have been read; with no normal album it finishes on the first
// check, and it goes on waiting while one is unread.
engine::Routine SelectionPanel::WaitForActivityAlbumToLoad(std::shared_ptr<Album> album) {
    GlobalControl* control = globalControl;
    for (;;) {
        bool all = true;
        for (const auto& [name, a] : control->GetAlbumDict())
            if (a->albumType == AlbumType::Normal && !a->isImagesJsonLoaded) all = false;
        if (all) break;
        co_await engine::NextFrame();
    }
    album->isImagesJsonLoaded = true;
}

// The old run is stopped first, so two builds cannot fill the same lists side by side.
void SelectionPanel::StartHistoricalBuild() {
    StopHistoricalBuild();
    historicalBuild = StartRoutine(LoadHistoricalAlbumIEnumerator());
}

void SelectionPanel::StopHistoricalBuild() {
    if (historicalBuild.IsRunning()) historicalBuild.Stop();
}

// ---- Pages and tabs -------------------------------------------------------

void SelectionPanel::InjectAlbumScroll() {
    GlobalControl* control = globalControl;
    PoolManager* pools = control ? PoolManager::Of(*control) : nullptr;
    VHScrollRect* pager = panel_Normal_Scroll_AlbumParent.Get();
    // Without the pool or the pager nothing at all is set up, not even the strips of the discover
    // page.
    if (!pools || !pager || !pager->Content()) return;
    RectTransform* pages = pager->Content();
    RectTransform* tabs = panel_Normal_Btn_Scroll ? panel_Normal_Btn_Scroll->Content() : nullptr;
    const BtnImagesAsset* tabLooks = Asset("btn_SlideToAlbum");
    // A pager without a viewport is its own viewport; page width comes from whichever is used.
    RectTransform* pagerView = pager->Viewport() ? pager->Viewport() : RectTransform::Of(pager->gameObject());
    const float pageWidth = pagerView->GetRect().width;
    RectTransform* discover = panel_scroll_discover ? panel_scroll_discover->Content() : nullptr;

    for (const auto& [name, album] : control->GetAlbumDict()) {
        // Scroll events and clicks can outlive the album, so they capture it weakly.
        const std::weak_ptr<Album> weak = album;
        auto childPass = [weak](SelectionPanelEnum e) {
            if (auto a = weak.lock()) a->AlbumChildrenScrollDragEvent(e);
        };
        switch (album->albumType) {
            case AlbumType::Normal:
            case AlbumType::Newest:
            case AlbumType::Hot: {
                // An album that has its page already is passed over, so a second call adds no
                // duplicates.
                if (album->NormalPanel_Scroll_NormalAlbum) break;
                GameObject* pageObject = pools->Spawn(kScrollChildren, &pages->gameObject());
                auto* page = pageObject ? pageObject->GetComponent<VHScrollRect>() : nullptr;
                if (!page) break;
                // Pages side by side, one viewport wide, in the map's order.
                const int index = pages->gameObject().transform().ChildCount() - 1;
                RectTransform* rect = RectTransform::Of(*pageObject);
                rect->SetAnchors({0, 0}, {0, 1});
                rect->SetPivot({0.5f, 0.5f});
                rect->SetSizeDelta({pageWidth, 0});
                // The pivot is the page's middle, hence the half: with a width of 1000 page 0 is
                // centred at 500 and page 1 at 1500, and the content grows to 2000.
                rect->SetAnchoredPosition({pageWidth * (static_cast<float>(index) + 0.5f), 0});
                pages->SetSizeDelta({pageWidth * static_cast<float>(index + 1), pages->SizeDelta().y});
                album->NormalPanel_Scroll_NormalAlbum = page;
                page->SetAsChildren(SelectionPanelEnum::Normal, pager);
                page->InjectScroll_ChildrenDragEvent(childPass);

                if (!tabs) break;
                GameObject* tab = pools->Spawn(kBtnSlideToAlbum, &tabs->gameObject());
                if (!tab) break;
                RectTransform* tabRect = RectTransform::Of(*tab);
                const glm::vec2 size = tabRect->SizeDelta();
                const float gap = 16;
                tabRect->SetAnchors({0, 0.5f}, {0, 0.5f});
                tabRect->SetPivot({0, 0.5f});
                // The pivot is on the left edge here. With tabs 200 wide and a gap of 16, tab 0
                // starts at 16 and tab 1 at 232, and the content is then 448 wide, a gap at both
                // ends included.
                tabRect->SetAnchoredPosition({gap + static_cast<float>(index) * (size.x + gap), 0});
                tabs->SetSizeDelta({gap + static_cast<float>(index + 1) * (size.x + gap), tabs->SizeDelta().y});
                if (tabLooks) {
                    if (auto* image = tab->GetComponent<engine::ui::Image>()) image->SetSprite(tabLooks->sprite_off);
                }
                if (GameObject* text = Child(tab, "text_AlbumName")) {
                    if (auto* label = text->GetComponent<engine::ui::Text>()) {
                        label->SetText(album->albumName);
                        if (tabLooks) label->SetColor(Rgba(tabLooks->textColor_off));
                    }
                    if (auto* translate = text->GetComponent<TranslatableText>()) translate->Translate();
                }
                // Shown when the album is flagged new and the root object still allows it;
                // SelectAlbumTab switches it off.
                if (GameObject* mark = Child(tab, "node_newIcon"))
                    mark->SetActive(album->isNew && control->IsAlbumShowNewIcon(album->albumName));
                if (!firstNormalAlbumButton) firstNormalAlbumButton = tab;
                if (auto* button = tab->GetComponent<engine::ui::Button>()) {
                    // A pooled tab may carry listeners of an earlier use, so they go before the
                    // new one is added.
                    button->OnClick().RemoveAllListeners();
                    engine::Ref<GameObject> tabRef(tab);
                    button->OnClick().AddListener([this, tabRef, weak] {
                        if (auto a = weak.lock(); a && tabRef) SelectAlbumTab(tabRef.Get(), a);
                    });
                }
                // Repeated for each tab made, so that the first one is the selected tab when the
                // loop ends. It comes after the listener is added, as on the first tab the click
                // would otherwise reach nobody.
                if (firstNormalAlbumButton) {
                    if (auto* first = firstNormalAlbumButton->GetComponent<engine::ui::Button>()) first->OnClick().Invoke();
                }
                break;
            }
            case AlbumType::Themes:
                // Themes use the scroll of their scene page, so nothing is spawned and no child
                // events are hooked up; AlbumParentScrollDragEvent runs the children's pass
                // itself.
                if (!album->ThemesPanel_Scroll_Themes) album->ThemesPanel_Scroll_Themes = scroll_themes.Get();
                break;
            case AlbumType::Puzzles:
                // Also keeps the click on the view-all button from being added again for the same
                // album.
                if (album->DiscoverPanel_Scroll_Puzzles || !scroll_puzzles) break;
                album->DiscoverPanel_Scroll_Puzzles = scroll_puzzles.Get();
                scroll_puzzles->SetAsChildren(SelectionPanelEnum::Discover, panel_scroll_discover.Get());
                scroll_puzzles->InjectScroll_ChildrenDragEvent(childPass);
                if (auto* all = Child(puzzleNode.Get(), "btn_viewAll")) {
                    if (auto* button = all->GetComponent<engine::ui::Button>()) {
                        button->OnClick().AddListener([this, weak] {
                            if (auto a = weak.lock()) ShowAlonePanel(*a);
                        });
                    }
                }
                album->ActivityPuzzleNode = activityPuzzleNode;
                // The activity puzzle's card belongs to the scene and is handed over as it is,
                // which is why its hide does not return it to the pool.
                album->ActivityPuzzleCard = Child(activityPuzzleNode.Get(), "item_Puzzle");
                break;
            case AlbumType::ActivityAlbum:
                if (album->Discover_Scroll_ActivityAlbum || !scroll_activityAlbum) break;
                album->ActivityAlbumNode = activityAlbumNode;
                album->Discover_Scroll_ActivityAlbum = scroll_activityAlbum.Get();
                scroll_activityAlbum->SetAsChildren(SelectionPanelEnum::Discover, panel_scroll_discover.Get());
                scroll_activityAlbum->InjectScroll_ChildrenDragEvent(childPass);
                break;
            case AlbumType::Featured: {
                if (album->DiscoverPanel_Scroll_Featured || !discover) break;
                // Unlike the puzzle and activity strips, which are scene nodes, a featured album
                // gets a strip of its own from the pool, so there can be several.
                GameObject* featured = pools->Spawn(kItemFeaturedAlbum, &discover->gameObject());
                if (!featured) break;
                if (GameObject* description = Child(featured, "description")) {
                    if (auto* label = description->GetComponent<engine::ui::Text>()) label->SetText(album->albumName);
                    if (auto* translate = description->GetComponent<TranslatableText>()) translate->Translate();
                }
                // The discover page is hidden while its strips are made, so
                // the search takes inactive children too.
                if (auto* button = featured->GetComponentInChildren<engine::ui::Button>(true)) {
                    button->OnClick().AddListener([this, weak] {
                        if (auto a = weak.lock()) ShowAlonePanel(*a);
                    });
                }
                if (auto* strip = featured->GetComponentInChildren<VHScrollRect>(true)) {
                    album->DiscoverPanel_Scroll_Featured = strip;
                    strip->SetAsChildren(SelectionPanelEnum::Discover, panel_scroll_discover.Get());
                    strip->InjectScroll_ChildrenDragEvent(childPass);
                }
                break;
            }
        }
    }
}

void SelectionPanel::SelectAlbumTab(GameObject* tab, const std::shared_ptr<Album>& album) {
    const BtnImagesAsset* looks = Asset("btn_SlideToAlbum");
    auto look = [looks](GameObject* button, bool on) {
        if (!looks || !button) return;
        if (auto* image = button->GetComponent<engine::ui::Image>()) image->SetSprite(on ? looks->sprite_on : looks->sprite_off);
        if (GameObject* text = Child(button, "text_AlbumName")) {
            if (auto* label = text->GetComponent<engine::ui::Text>()) label->SetColor(Rgba(on ? looks->textColor_on : looks->textColor_off));
        }
    };
    // The old tab is dimmed before the new one is lit, so tapping the selected tab again leaves it
    // lit.
    if (lastClickBtn) look(lastClickBtn.Get(), false);
    look(tab, true);
    lastClickBtn = tab;
    lastClickBtn_AlbumName = album->albumName;
    if (VHScrollRect* pager = panel_Normal_Scroll_AlbumParent.Get()) {
        // The album's page is cast to the scroll type the pager works with; a page that is no
        // VHScrollRect is not slid to.
        if (auto* page = dynamic_cast<VHScrollRect*>(album->NormalPanel_Scroll_NormalAlbum.Get())) pager->SlideToPage(page, true);
    }
    if (GameObject* mark = Child(tab, "node_newIcon")) mark->SetActive(false);
}

void SelectionPanel::AlbumParentScrollDragEvent(SelectionPanelEnum panelEnum) {
    // isUpdateAlbumShow is off while another panel is on top, and each branch also tests its own
    // page's flag, so a hidden page is not filled.
    if (!isUpdateAlbumShow || !globalControl) return;
    auto& albums = globalControl->GetAlbumDict();
    switch (panelEnum) {
        case SelectionPanelEnum::Discover:
            if (!isDiscoverShow) return;
            for (auto& [name, album] : albums) {
                const AlbumType t = album->albumType;
                if (t == AlbumType::Puzzles || t == AlbumType::ActivityAlbum || t == AlbumType::Featured)
                    album->AlbumShow(SelectionPanelEnum::Discover);
            }
            return;
        case SelectionPanelEnum::Themes:
            if (!isThemesShow) return;
            for (auto& [name, album] : albums) {
                if (album->albumType != AlbumType::Themes) continue;
                album->AlbumShow(SelectionPanelEnum::Themes);
                // The theme scroll has no child scroll events of its own, so the pass over its
                // cells is run from here.
                album->AlbumChildrenScrollDragEvent(SelectionPanelEnum::Themes);
            }
            return;
        case SelectionPanelEnum::Normal: {
            if (!isPanelNormalShow) return;
            VHScrollRect* pager = panel_Normal_Scroll_AlbumParent.Get();
            if (!pager) return;
            RectTransform* viewport = pager->Viewport() ? pager->Viewport() : RectTransform::Of(pager->gameObject());
            const engine::ui::Rect view = viewport->GetRect();
            const engine::Transform& viewTransform = viewport->gameObject().transform();
            for (auto& [name, album] : albums) {
                const AlbumType t = album->albumType;
                if (t != AlbumType::Normal && t != AlbumType::Newest && t != AlbumType::Hot) continue;
                engine::ui::ScrollRect* page = album->NormalPanel_Scroll_NormalAlbum.Get();
                if (!page) continue;
                RectTransform* rect = RectTransform::Of(page->gameObject());
                // Position and edges must share one space: the page's origin is converted into the
                // viewport's coordinates, and PageInView adds the page's own edges to it.
                const float x = viewTransform.InverseTransformPoint(page->gameObject().transform().Position()).x;
                const engine::ui::Rect r = rect->GetRect();
                if (PageInView(x, r.xMin(), r.XMax(), view.xMin(), view.XMax())) album->AlbumShow(SelectionPanelEnum::Normal);
                else album->AlbumHide(SelectionPanelEnum::Normal);
            }
            return;
        }
    }
}

// Assumes coordinates centred on the viewport. With a view from -500 to 500 and pages 1000 wide,
// the neighbour at x = 1000 has halved edges 250 and 750 and counts as visible; the next one at
// 2000 has 750 and 1250 and does not. Testing the two edges is enough because a halved page is
// narrower than the view and cannot span it.
bool SelectionPanel::PageInView(float x, float left, float right, float viewMin, float viewMax) {
    // Halved edges: the neighbours of the page in view count as visible, so
    // they are filled before they slide in.
    const float l = (x + left) * 0.5f, r = (x + right) * 0.5f;
    return (viewMin <= l && l <= viewMax) || (viewMin <= r && r <= viewMax);
}

// ---- The bottom bar -------------------------------------------------------

void SelectionPanel::ShowPage(const Page& page, GameObject* object, bool& shown) {
    if (shown) return;
    // The address of the flag tells which page is being opened, so callers must pass the panel's
    // own member and not a copy. HidePage returns at once for a page that is not shown.
    if (&shown != &isPanelNormalShow) HideSelectionPanelNormal();
    if (&shown != &isThemesShow) HideThemesPanel();
    if (&shown != &isDiscoverShow) HideDiscoverPanel();
    if (&shown != &isHistoricalAlbumShow) HideHistoricalAlbum();
    shown = true;
    if (object) object->SetActive(true);
    SetButtonLook(page.button, page.asset, true);
    // Counted on a real change of page; the early return above keeps repeated taps out.
    if (globalControl) globalControl->UMEvent("item", page.analytics);
}

void SelectionPanel::HidePage(const Page& page, GameObject* object, bool& shown) {
    if (!shown) return;
    if (globalControl) {
        // Albums let go of their cells for this page before its object is switched off and its
        // flag cleared.
        for (auto& [name, album] : globalControl->GetAlbumDict()) album->AlbumHide(page.panelEnum);
    }
    shown = false;
    if (object) object->SetActive(false);
    SetButtonLook(page.button, page.asset, false);
}

void SelectionPanel::ShowSelectionPanelNormal() { ShowPage(kAlbumsPage, panel_Normal.Get(), isPanelNormalShow); }
void SelectionPanel::HideSelectionPanelNormal() { HidePage(kAlbumsPage, panel_Normal.Get(), isPanelNormalShow); }
void SelectionPanel::ShowThemesPanel() { ShowPage(kThemesPage, panel_Themes.Get(), isThemesShow); }
void SelectionPanel::HideThemesPanel() { HidePage(kThemesPage, panel_Themes.Get(), isThemesShow); }

void SelectionPanel::ShowDiscoverPanel() {
    // Tested here as well as in ShowPage, so that a tap on the open page skips the red-dot step
    // too.
    if (isDiscoverShow) return;
    ShowPage(kDiscoverPage, panel_DisCover.Get(), isDiscoverShow);
    if (globalControl && globalControl->IsDiscoverButtonShowRedDot()) {
        // Recorded with the root object, which OnFirstFrame asks when it sets up the dot, and then
        // the dot itself is hidden.
        globalControl->SetDiscoverButtonHideRedDot();
        if (GameObject* dot = FindObject("tapBar_bottom/btn_Discover/node_reddot")) dot->SetActive(false);
    }
}
void SelectionPanel::HideDiscoverPanel() {
    HidePage(kDiscoverPage, panel_DisCover.Get(), isDiscoverShow);
}


void SelectionPanel::AudioBtnClick() {
    if (!globalControl) return;
    // The switch is flipped in the root object and read back, so the button shows the stored
    // state.
    globalControl->SetAudioSwitch();
    SetButtonLook(kBtnAudio, "btn_Audio", globalControl->GetIsAudioOn());
}

// ---- Life on the stack ----------------------------------------------------

void SelectionPanel::OnEnter() {
    BasePanel::OnEnter();
    StartUnloadUnusedAssets();
    isUpdateAlbumShow = true;
    // Set by hand because the screen opens with the album page showing; ShowPage would also send a
    // page event for it.
    isPanelNormalShow = true;
    isHistoricalAlbumShow = false;
    // Falls back to the global instance when the member is not set.
    if (GlobalControl* control = globalControl ? globalControl : GlobalControl::Instance()) {
        control->PlayBackgroundSound(kBackgroundMusic);
        control->InitRewardVideo();
        control->InitIntAds();
    }
}

void SelectionPanel::OnPause() {
    BasePanel::OnPause();
    StopHistoricalBuild();
    StopUnloadUnusedAssets();
    // Freezes the scroll pass under the panel on top; OnResume lifts it.
    isUpdateAlbumShow = false;
    // The cells are hidden while the lists still reach them, and the lists are then dropped, as
    // OnResume starts a fresh build.
    HideCells(list_HistoricalTextureItem_Undone);
    HideCells(list_HistoricalTextureItem_Completed);
    list_HistoricalTextureItem_Undone.reset();
    list_HistoricalTextureItem_Completed.reset();
    ClearHistoricalSelection();
}

void SelectionPanel::OnResume() {
    BasePanel::OnResume();
    StartUnloadUnusedAssets();
    // Progress may have changed under the board.
    if (isAlbumDataReady) StartHistoricalBuild();
    isUpdateAlbumShow = true;
}

void SelectionPanel::OnExit() {
    BasePanel::OnExit();
    StopUnloadUnusedAssets();
    isUpdateAlbumShow = false;
}

void SelectionPanel::RecyclingResources() {
    if (GlobalControl* control = globalControl ? globalControl : GlobalControl::Instance()) {
        for (auto& [name, album] : control->GetAlbumDict()) {
            album->AlbumHide(SelectionPanelEnum::Normal);
            album->AlbumHide(SelectionPanelEnum::Themes);
            album->AlbumHide(SelectionPanelEnum::Discover);
        }
    }
    // An open single-collection page stays open; its cells come back by its pass.
    HideAloneCells();
    // Comes after the hides, because a texture that a cell still refers to does not count as
    // unused.
    engine::Runtime::Current().UnloadUnusedAssets();
}

void SelectionPanel::GoBack() {
    if (!IsVisiblePanel()) return;
    if (globalControl) {
        // Back is ignored under the loading screen, when the albums are still being built.
        if (LoadingPanel* loading = LoadingPanel::Of(*globalControl); loading && loading->GetIsShowLoading()) return;
    }
    // The host activity is asked to quit first; when that call fails, the runtime is asked to quit
    // instead.
    if (!engine::host::ObjectRef(engine::host::HostRegistry::CurrentActivity()).CallVoid("QuitGame"))
        engine::Runtime::Current().RequestQuit();
}

void SelectionPanel::StartUnloadUnusedAssets() {
    // One loop at a time: OnEnter and OnResume both start it.
    StopUnloadUnusedAssets();
    unloadRoutine = StartRoutine(UnloadUnusedAssetsIEnumerator());
}

void SelectionPanel::StopUnloadUnusedAssets() {
    if (unloadRoutine.IsRunning()) unloadRoutine.Stop();
}

// Frees once at the start and then after each interval. The loop has no end of its own, so OnPause
// and OnExit must stop it; unloadCount counts the passes.
engine::Routine SelectionPanel::UnloadUnusedAssetsIEnumerator() {
    for (;;) {
        engine::Runtime::Current().UnloadUnusedAssets();
        ++unloadCount;
        co_await engine::WaitForSeconds(kUnloadInterval);
    }
}

}  // namespace huegarden
