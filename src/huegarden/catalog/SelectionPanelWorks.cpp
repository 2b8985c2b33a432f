// The catalog screen's my-works page: the build of its two lists, their
// placing, the per-frame visibility pass, the page and sub-list switches,
// and the action panel over a tapped work.

#include <algorithm>
#include <any>
#include <set>
#include <utility>

#include "engine/codec/Image.h"
#include "engine/log/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "src/huegarden/catalog/CellPlacement.h"
#include "src/huegarden/catalog/LoadingPanel.h"
#include "src/huegarden/catalog/MyWorksDialogs.h"
#include "src/huegarden/catalog/PoolManager.h"
#include "src/huegarden/catalog/PuzzleItem.h"
#include "src/huegarden/catalog/SelectionPanel.h"
#include "src/huegarden/catalog/ThemeItem.h"
#include "src/huegarden/data/GlobalControl.h"
#include "src/huegarden/data/HueGardenDates.h"
#include "src/huegarden/data/HueGardenGallery.h"

namespace huegarden {
namespace {

using engine::GameObject;
using engine::ui::RectTransform;

// These paths are looked up as plain text, so each must match the node names letter for letter. A
// path that finds nothing raises no error in the helpers below.
constexpr const char* kBtnHistorical = "tapBar_bottom/btn_HistoricalAlbum";
constexpr const char* kBtnShowCompleted = "panel_Historical/tapBar/btn_showCompletedScroll";
constexpr const char* kBtnShowUndone = "panel_Historical/tapBar/btn_showUndoneScroll";
// ChildOf takes these two from the action panel. The spelling is part of the lookup: changed here
// alone, the pictures would no longer be set, cleared or saved.
constexpr const char* kLineDraftImage = "Picture/mask/rawImg_LineDarft";
constexpr const char* kColoringImage = "Picture/mask/rwaImg_Coloring";
// The first cell's centre: padding plus half a cell.
constexpr float kFirstCentre = TextureItem::historicalPadding + TextureItem::historicalSize / 2;

// A null object and a path that finds nothing both come back as null, so lookups can be chained
// and the caller tests once, at the end.
GameObject* ChildOf(GameObject* object, std::string_view path) {
    if (!object) return nullptr;
    engine::Transform* found = object->transform().Find(path);
    return found ? &found->gameObject() : nullptr;
}

void SetActiveAt(GameObject* root, std::string_view path, bool active) {
    if (GameObject* child = ChildOf(root, path)) child->SetActive(active);
}

// Null stands for a missing node as well as for a node without a ScrollRect; the works page treats
// both as a list with nowhere to be drawn.
engine::ui::ScrollRect* ScrollAt(GameObject* root, std::string_view path) {
    GameObject* object = ChildOf(root, path);
    return object ? object->GetComponent<engine::ui::ScrollRect>() : nullptr;
}

// The save time read back; nothing when it is missing or unreadable.
std::optional<engine::DateTime> SaveTime(TextureItem& item) {
    // The record is read without a check, so the item must have one. Works enter the lists only
    // after IsThereHistory has said yes to their name.
    const std::optional<std::string>& text = item.HistoricalObj()->StorageTime;
    return text ? dates::Parse(*text) : std::nullopt;
}

// Reads one message argument by type. any_cast wants the exact stored type, so a shared_ptr to a
// derived or const T gives null, just as an index past the end does.
template <class T>
std::shared_ptr<T> Arg(const MessageArgs& objs, std::size_t index) {
    if (index >= objs.size()) return nullptr;
    if (const auto* value = std::any_cast<std::shared_ptr<T>>(&objs[index])) return *value;
    return nullptr;
}

}  // namespace

// Fills two columns row by row: even indices go left, odd ones right, and y runs negative,
// downwards from the content's top. Index 3 is column 1, row 1, so it lands at (pitch +
// kFirstCentre, -(pitch + kFirstCentre)).
glm::vec2 SelectionPanel::HistoricalPosition(std::size_t i, float pitch) {
    return {static_cast<float>(i % 2) * pitch + kFirstCentre, -(static_cast<float>(i / 2) * pitch + kFirstCentre)};
}

// An odd count has a last row with one cell, which n / 2 leaves out; an even count has no such
// row, so one pitch comes off. Three works and four works both give pitch + 2 * kFirstCentre, the
// height of two rows. An empty list gives 2 * kFirstCentre - pitch.
float SelectionPanel::HistoricalContentHeight(std::size_t n, float pitch) {
    const float rows = static_cast<float>(n / 2) * pitch + 2 * kFirstCentre;
    return n % 2 == 1 ? rows : rows - pitch;
}

// Orders a list from the newest save to the oldest. The items are moved out into keyed pairs and
// back again, so in between the list holds null pointers and must not be read.
void SelectionPanel::SortHistorical(WorkList& list) {
    // Each time read once, not once per comparison.
    std::vector<std::pair<std::optional<engine::DateTime>, std::shared_ptr<TextureItem>>> keyed;
    keyed.reserve(list.size());
    // std::move is only a cast here: the pointer is taken when the pair is built, after both
    // arguments have been evaluated, so SaveTime still sees a live item whichever argument comes
    // first.
    for (auto& item : list) keyed.emplace_back(SaveTime(*item), std::move(item));
    // The operands are swapped in the last comparison to put later times first. Two unreadable
    // times compare as equal, which keeps the ordering valid, and the stable sort then leaves them
    // as they were. Saves of 3 May, none and 5 May come out as 5 May, 3 May, none.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (!a.first) return false;  // an unreadable time is the oldest
        if (!b.first) return true;
        return *b.first < *a.first;
    });
    for (std::size_t i = 0; i < list.size(); ++i) list[i] = std::move(keyed[i].second);
}

// Gives each work the cell of its index, so the list must be in its final order first. The
// anchored position is always written; the local position, which the visibility pass reads,
// changes only when the placer returns one and otherwise keeps its old value.
void SelectionPanel::PlaceHistorical(WorkList& list, float pitch, engine::ui::ScrollRect* scroll) {
    RectTransform* content = scroll ? scroll->Content() : nullptr;
    CellPlacer placer(globalControl ? PoolManager::Of(*globalControl) : nullptr, TextureItem::kTemplatePath, content);
    for (std::size_t i = 0; i < list.size(); ++i) {
        TextureItem& item = *list[i];
        item.HistoricalAnchoredPosition = HistoricalPosition(i, pitch);
        if (auto local = placer.Place(TextureItem::historicalAnchors, item.HistoricalAnchoredPosition))
            item.HistoricalLocalPosition = *local;
    }
    // The height follows the count, so it has to be set again after each change of the list, or
    // the scroll range would no longer fit the rows.
    SetContentHeight(content, HistoricalContentHeight(list.size(), pitch));
}

// Runs in two stages: it first polls, a frame at a time, until the image lists of the albums are
// loaded, then gathers, sorts and places the works in one go. globalControl is used without a
// check, so it must be set before the routine starts.
engine::Routine SelectionPanel::LoadHistoricalAlbumIEnumerator() {
    GlobalControl* control = globalControl;
    // Wait for every list the works are gathered from.
    const auto albums = control->GetAlbumDict();
    // This walks the local copy, because the loop suspends inside its body and the dictionary
    // could change between two frames.
    for (const auto& [name, album] : albums) {
        switch (album->albumType) {
            case AlbumType::Normal:
            case AlbumType::Featured:
            case AlbumType::ActivityAlbum:
                while (!album->isImagesJsonLoaded) co_await engine::NextFrame();
                break;
            case AlbumType::Themes: {
                // Copied for the same reason as the albums: the inner loop waits across frames and
                // its iterators must stay valid meanwhile.
                const auto themes = album->Dict_ThemeItem;
                for (const auto& [n, theme] : themes)
                    while (!theme->isImagesJsonLoaded) co_await engine::NextFrame();
                break;
            }
            case AlbumType::Puzzles: {
                const auto puzzles = album->Dict_PuzzleItem;
                for (const auto& [n, puzzle] : puzzles)
                    while (!puzzle->isImagesJsonLoaded) co_await engine::NextFrame();
                break;
            }
            // Newest and Hot end up here and are not waited for, since the gathering below takes
            // no works from them.
            default: break;
        }
    }

    // Both lists start afresh, so a second run does not add to the first one's result. Until the
    // first run reaches this point the optionals are empty, which HideCells and the visibility
    // pass read as nothing to do.
    list_HistoricalTextureItem_Completed.emplace();
    list_HistoricalTextureItem_Undone.emplace();
    // Lowered for a repeated run too: the visibility pass stays off until the new lists are placed
    // and a frame has gone by.
    isLoadHistoricalAlbumDone = false;
    // One set serves both lists, so a name found in several albums is taken once, from the first
    // album that has it, and cannot end up as both finished and unfinished.
    std::set<std::string, std::less<>> seen;
    auto consider = [&](const std::shared_ptr<TextureItem>& item) {
        // The history is asked for before the name is entered in the set, so works without a save
        // leave no trace in it.
        if (!item || !control->IsThereHistory(item->textureInfoName)) return;
        if (!seen.insert(item->textureInfoName).second) return;
        (item->HistoricalObj()->IsCompleted() ? *list_HistoricalTextureItem_Completed : *list_HistoricalTextureItem_Undone)
            .push_back(item);
    };
    // The lists in the order the catalog shows them.
    auto walk = [&](const Album::Names& names, const Album::Dict<TextureItem>& items) {
        // The order comes from the vector of names, and a name without an entry in the dictionary
        // is passed over. After sorting, this order survives only among works whose save times are
        // equal or unreadable.
        for (const std::string& n : names)
            if (auto it = items.find(n); it != items.end()) consider(it->second);
    };
    // There is no co_await from here until the placing is done, so no frame sees half-filled lists
    // and the dictionary can be walked directly.
    for (const auto& [name, album] : control->GetAlbumDict()) {
        switch (album->albumType) {
            case AlbumType::Normal: walk(album->List_TextureInfoName, album->Dict_TextureItem); break;
            case AlbumType::Themes:
                for (const std::string& n : album->List_ThemeItemName)
                    if (auto it = album->Dict_ThemeItem.find(n); it != album->Dict_ThemeItem.end())
                        walk(it->second->List_TextureInfoName, it->second->Dict_TextureItem);
                break;
            case AlbumType::Puzzles:
                for (const std::string& n : album->List_PuzzleItemName)
                    if (auto it = album->Dict_PuzzleItem.find(n); it != album->Dict_PuzzleItem.end())
                        walk(it->second->List_PuzzleTextureInfoName, it->second->Dict_PuzzleTextureItem);
                // The activity's puzzle is held apart from the named ones and may be absent; its
                // works are considered after theirs.
                if (const auto& activity = album->ActivityPuzzleItem)
                    walk(activity->List_PuzzleTextureInfoName, activity->Dict_PuzzleTextureItem);
                break;
            case AlbumType::ActivityAlbum:
                if (album->List_ActivityAlbumTextureInfoName && album->Dict_ActivityAlbumTextureItem)
                    walk(*album->List_ActivityAlbumTextureInfoName, *album->Dict_ActivityAlbumTextureItem);
                break;
            case AlbumType::Featured:
                walk(album->List_FeaturedAlbumTextureInfoName, album->Dict_FeaturedAlbumTextureItem);
                break;
            case AlbumType::Newest:
            case AlbumType::Hot: break;
        }
    }
    // Each list is sorted before it is placed, because PlaceHistorical derives the cell from the
    // index. The two lists have pitches of their own.
    SortHistorical(*list_HistoricalTextureItem_Completed);
    PlaceHistorical(*list_HistoricalTextureItem_Completed, kPitchCompleted, panel_Historical_Scroll_Completed.Get());
    SortHistorical(*list_HistoricalTextureItem_Undone);
    PlaceHistorical(*list_HistoricalTextureItem_Undone, kPitchUndone, panel_Historical_Scroll_Undone.Get());

    // The flag goes up one frame after the placing; until then the visibility pass returns early
    // and WaitForHistoryLoaded keeps the loading panel up.
    co_await engine::NextFrame();
    isLoadHistoricalAlbumDone = true;
}

// Decides for each work of the open list whether its cell is shown. It does nothing unless the
// page is open, the lists are ready and isUpdateAlbumShow is set; a tap on a work lowers that last
// flag while the action panel is up.
void SelectionPanel::HistoricalScrollDragEvent() {
    if (!isUpdateAlbumShow || !isHistoricalAlbumShow || !isLoadHistoricalAlbumDone) return;
    auto pass = [](const std::optional<WorkList>& list, engine::ui::ScrollRect* scroll) {
        if (!list || !scroll || !scroll->Content()) return;
        // A scroll view without a viewport of its own is measured by its own rectangle.
        RectTransform* viewport = scroll->Viewport() ? scroll->Viewport() : RectTransform::Of(scroll->gameObject());
        const engine::ui::Rect view = viewport->GetRect();
        const engine::Transform& viewTransform = viewport->gameObject().transform();
        const engine::Transform& contentTransform = scroll->Content()->gameObject().transform();
        GameObject* parent = &scroll->Content()->gameObject();
        for (const auto& item : *list) {
            // The stored position is local to the content, so it goes through world space into the
            // viewport's space. Scrolling moves the content, and the result follows without the
            // stored position being touched.
            const glm::vec3 world = contentTransform.TransformPoint(item->HistoricalLocalPosition);
            const float y = viewTransform.InverseTransformPoint(world).y;
            const float bottom = y + item->historicalRectYMin, top = y + item->historicalRectYMax;
            // A cell is in view when its bottom or its top edge lies within the viewport, bounds
            // included, which presumes cells no taller than the viewport. With a view from -800 to
            // 800 and a cell reaching 250 either way, a centre at 900 has its bottom at 650 and is
            // shown; at 1100 the bottom is at 850 and it is hidden.
            const bool inView = (view.yMin() <= bottom && bottom <= view.YMax()) || (view.yMin() <= top && top <= view.YMax());
            // Show and hide are called on each pass, not only on a change, so both must put up
            // with being repeated.
            if (inView) item->HistoricalTextureItemShow(parent);
            else item->TextureItemHide();
        }
    };
    if (isShowCompletedHistory) pass(list_HistoricalTextureItem_Completed, panel_Historical_Scroll_Completed.Get());
    if (isShowUndoneHistory) pass(list_HistoricalTextureItem_Undone, panel_Historical_Scroll_Undone.Get());
}

void SelectionPanel::HideCells(const std::optional<WorkList>& list) {
    if (!list) return;
    for (const auto& item : *list) item->TextureItemHide();
}

// ---- Switching ------------------------------------------------------------

void SelectionPanel::BindWorksPage() {
    // The page has to be found first, since both scroll views are searched for beneath it; without
    // it they simply stay null.
    panel_Historical = FindObject("panel_Historical");
    panel_Historical_Scroll_Completed = ScrollAt(panel_Historical.Get(), "scroll_Completed");
    panel_Historical_Scroll_Undone = ScrollAt(panel_Historical.Get(), "scroll_Undone");
    panel_SelectedHistoricalPanel = FindObject("panel_SelectedHistorical");
    const std::string actions = "panel_SelectedHistorical/";
    // Delete and Replay are bound to the overloads without arguments, which put the question to
    // the player. The overloads taking MessageArgs do the actual work.
    BindButton(actions + "btn_Delete", [this] { HistoricalObject_Delete(); });
    BindButton(actions + "btn_Continue", [this] { HistoricalObject_Continue(); });
    BindButton(actions + "btn_Share", [this] { HistoricalObject_Share(); });
    BindButton(actions + "btn_Cancel", [this] { HistoricalObject_Cancel(); });
    BindButton(actions + "btn_Replay", [this] { HistoricalObject_Replay(); });
    BindButton(actions + "btn_Save", [this] { HistoricalObject_Save(); });
    BindButton(kBtnShowCompleted, [this] { ShowCompletedHistory(); });
    BindButton(kBtnShowUndone, [this] { ShowUndoneHistory(); });
}

void SelectionPanel::SetListLooks(const char* buttonPath, const char* asset, bool on) {
    SetButtonLook(buttonPath, asset, on);
}

// Opens the page after closing the three others, and does so on the unfinished list whichever list
// was open last. Calling it while the page is open changes nothing and sends no second event.
void SelectionPanel::ShowHistoricalAlbum() {
    if (isHistoricalAlbumShow) return;
    HideSelectionPanelNormal();
    HideThemesPanel();
    HideDiscoverPanel();
    isHistoricalAlbumShow = true;
    if (panel_Historical) panel_Historical->SetActive(true);
    ShowUndoneHistory();
    SetButtonLook(kBtnHistorical, "btn_HistoricalAlbum", true);
    // waitForHistoryStarted is not lowered again here, so leaving and reopening the page during
    // the load does not start a second wait.
    if (!isLoadHistoricalAlbumDone && !waitForHistoryStarted) {
        waitForHistoryStarted = true;
        waitForHistory = StartRoutine(WaitForHistoryLoaded());
    }
    if (globalControl) globalControl->UMEvent("item", "item_my");
}

void SelectionPanel::HideHistoricalAlbum() {
    if (!isHistoricalAlbumShow) return;
    // The cells are hidden by hand, because the visibility pass returns at once when the page's
    // flag is down and would leave them showing.
    HideCells(list_HistoricalTextureItem_Undone);
    HideCells(list_HistoricalTextureItem_Completed);
    isHistoricalAlbumShow = false;
    isShowCompletedHistory = false;
    isShowUndoneHistory = false;
    if (panel_Historical) panel_Historical->SetActive(false);
    if (auto* scroll = panel_Historical_Scroll_Completed.Get()) scroll->gameObject().SetActive(false);
    if (auto* scroll = panel_Historical_Scroll_Undone.Get()) scroll->gameObject().SetActive(false);
    SetButtonLook(kBtnHistorical, "btn_HistoricalAlbum", false);
}

// Turns one list off before the other goes on, so at most one of the two flags is up. The delete
// relies on that to know which list it works on.
void SelectionPanel::ShowUndoneHistory() {
    isShowCompletedHistory = false;
    // The visibility pass skips a list whose flag is down, so nothing else would take these cells
    // away.
    HideCells(list_HistoricalTextureItem_Completed);
    if (auto* scroll = panel_Historical_Scroll_Completed.Get()) scroll->gameObject().SetActive(false);
    isShowUndoneHistory = true;
    if (auto* scroll = panel_Historical_Scroll_Undone.Get()) scroll->gameObject().SetActive(true);
    SetListLooks(kBtnShowCompleted, "btn_ShowCompletedScroll", false);
    SetListLooks(kBtnShowUndone, "btn_ShowUndoneScroll", true);
}

// The mirror of ShowUndoneHistory; a step added to one of them belongs in the other as well.
void SelectionPanel::ShowCompletedHistory() {
    isShowUndoneHistory = false;
    HideCells(list_HistoricalTextureItem_Undone);
    if (auto* scroll = panel_Historical_Scroll_Undone.Get()) scroll->gameObject().SetActive(false);
    isShowCompletedHistory = true;
    if (auto* scroll = panel_Historical_Scroll_Completed.Get()) scroll->gameObject().SetActive(true);
    SetListLooks(kBtnShowCompleted, "btn_ShowCompletedScroll", true);
    SetListLooks(kBtnShowUndone, "btn_ShowUndoneScroll", false);
}

// Polls the flag that LoadHistoricalAlbumIEnumerator raises. Without a loading panel the routine
// still runs to its end and just shows nothing.
engine::Routine SelectionPanel::WaitForHistoryLoaded() {
    LoadingPanel* loading = globalControl ? LoadingPanel::Of(*globalControl) : nullptr;
    if (loading) loading->ShowLoading();
    while (!isLoadHistoricalAlbumDone) co_await engine::NextFrame();
    if (loading) loading->HideLoading();
}

// ---- The action panel -----------------------------------------------------

void SelectionPanel::HistoricalTextureItemClick(const MessageArgs& objs) {
    // Expects three arguments in a fixed order: the work, its line draft texture and its colouring
    // texture. A shorter message is turned away before anything changes, so the page carries on as
    // it was.
    if (objs.size() < 3) {
        engine::Log::Error("Parameter error.");
        return;
    }
    // Stops the visibility pass while the action panel is up. Cancel, a completed delete and a
    // failed start of play set it again.
    isUpdateAlbumShow = false;
    GameObject* panel = panel_SelectedHistoricalPanel.Get();
    if (panel) panel->SetActive(true);
    selectedHistoricalTextureItem = Arg<TextureItem>(objs, 0);
    const TextureItem* item = selectedHistoricalTextureItem.get();
    if (GameObject* line = ChildOf(panel, kLineDraftImage)) {
        // Pure vector and colourful works show no line draft. If the first argument was no work,
        // the item is null and the node stays on.
        line->SetActive(!(item && (item->isPureVector || item->isColorful)));
        if (auto* image = line->GetComponent<engine::ui::RawImage>()) image->SetTexture(Arg<engine::Texture2D>(objs, 1));
    }
    if (GameObject* coloring = ChildOf(panel, kColoringImage))
        if (auto* image = coloring->GetComponent<engine::ui::RawImage>()) image->SetTexture(Arg<engine::Texture2D>(objs, 2));
    // Finished works offer Save, unfinished ones Continue. Share stays visible for both but only
    // answers for a finished work. A null selection counts as unfinished.
    const bool completed = selectedHistoricalTextureItem && selectedHistoricalTextureItem->HistoricalObj()->IsCompleted();
    if (GameObject* share = ChildOf(panel, "btn_Share"))
        if (auto* button = share->GetComponent<engine::ui::Button>()) button->SetInteractable(completed);
    SetActiveAt(panel, "btn_Continue", !completed);
    SetActiveAt(panel, "btn_Save", completed);
}

// Hides the panel only. The selection and isUpdateAlbumShow stay as they are, so a caller that
// goes back to the list must set the flag itself.
void SelectionPanel::HideActionPanel() {
    if (panel_SelectedHistoricalPanel) panel_SelectedHistoricalPanel->SetActive(false);
}

// Lets go of the work and takes both pictures off the panel. The selection is dropped even when
// the panel is gone, as ChildOf then returns null and the loop does nothing.
void SelectionPanel::ClearHistoricalSelection() {
    selectedHistoricalTextureItem.reset();
    GameObject* panel = panel_SelectedHistoricalPanel.Get();
    for (const char* path : {kLineDraftImage, kColoringImage})
        if (GameObject* object = ChildOf(panel, path))
            if (auto* image = object->GetComponent<engine::ui::RawImage>()) image->SetTexture(nullptr);
}

// Needs a selection, which it does not check; Continue and the confirmed Replay test for one
// before they call it.
void SelectionPanel::OpenSelectedWork() {
    HideActionPanel();
    if (globalControl)
        if (LoadingPanel* loading = LoadingPanel::Of(*globalControl)) loading->ShowLoading();
    // The callback may run after this panel is gone, so it holds a Ref and asks it again instead
    // of capturing this.
    engine::Ref<SelectionPanel> self(this);
    // Held here: a board pushed at once pauses this panel, which forgets the selection.
    const std::shared_ptr<TextureItem> item = selectedHistoricalTextureItem;
    item->PlayGame([self] {
        // The model could not be fetched: the catalog stays on top.
        if (SelectionPanel* panel = self.Get()) panel->isUpdateAlbumShow = true;
    });
}

void SelectionPanel::HistoricalObject_Continue() {
    if (!selectedHistoricalTextureItem) return;
    OpenSelectedWork();
}

void SelectionPanel::HistoricalObject_Replay() {
    if (!selectedHistoricalTextureItem) return;
    // The handler may be unset, and then the tap has no effect. Nothing about the work changes
    // until the answer arrives.
    if (auto& confirm = MyWorksDialogs::ShowReplaySelectedHistorical()) confirm();
}

// The selection is tested again, since it can be cleared between the question and the answer.
// Replay has to come before OpenSelectedWork, which starts the play.
void SelectionPanel::HistoricalObject_Replay(const MessageArgs&) {
    if (!selectedHistoricalTextureItem) return;
    selectedHistoricalTextureItem->Replay(false);
    OpenSelectedWork();
}

void SelectionPanel::HistoricalObject_Delete() {
    if (!selectedHistoricalTextureItem) return;
    if (auto& confirm = MyWorksDialogs::ShowDeleteSelectedHistorical()) confirm();
}

// Takes the work out of the open list first and deletes its records afterwards. The local pointer
// keeps the item alive throughout, even if the selection is cleared on the way.
void SelectionPanel::HistoricalObject_Delete(const MessageArgs&) {
    const std::shared_ptr<TextureItem> item = selectedHistoricalTextureItem;
    if (!item) return;
    auto replace = [&](std::optional<WorkList>& list, float pitch, engine::ui::ScrollRect* scroll) {
        // All the cells go, not just the deleted one, because the works behind it move up. The
        // visibility pass shows them at their new places once isUpdateAlbumShow is set again.
        HideCells(list);
        WorkList& works = list ? *list : list.emplace();
        // The search compares pointers, not names, so it finds only the very object that was
        // tapped.
        auto found = std::find(works.begin(), works.end(), item);
        if (found == works.end()) {
            engine::Log::Error("历史纪录操作有错误");
            return false;
        }
        works.erase(found);
        // Erasing keeps the order, so the sort matters only where save times have changed since
        // the last one. The placing is needed either way: with works 0 to 4 and number 1 deleted,
        // the old number 2 moves into the right column of the first row.
        SortHistorical(works);
        PlaceHistorical(works, pitch, scroll);
        return true;
    };
    // The open list decides, not the work's own state. A work that is not in it ends the delete
    // here, before any record is touched. With neither list open, only the records go.
    if (isShowCompletedHistory) {
        if (!replace(list_HistoricalTextureItem_Completed, kPitchCompleted, panel_Historical_Scroll_Completed.Get())) return;
    } else if (isShowUndoneHistory) {
        if (!replace(list_HistoricalTextureItem_Undone, kPitchUndone, panel_Historical_Scroll_Undone.Get())) return;
    }
    // By now the work has left the list, so no later sort asks it for the save time of a deleted
    // record.
    item->DeleteHistoricalObject(false);
    if (globalControl) globalControl->DeleteHistoricalObject(item->textureInfoName);
    HideActionPanel();
    isUpdateAlbumShow = true;
}

// Unlike Cancel, this leaves isUpdateAlbumShow alone, so hiding the action panel does not by
// itself restart the visibility pass.
void SelectionPanel::HistoricalObject_Share() {
    if (!selectedHistoricalTextureItem) return;
    // The completion screen replays and shares a finished work.
    HideActionPanel();
    selectedHistoricalTextureItem->ShowCompletedPanel();
}

// Setting the flag again lets the visibility pass resume. The selection is kept; the next tap
// replaces it.
void SelectionPanel::HistoricalObject_Cancel() {
    HideActionPanel();
    isUpdateAlbumShow = true;
}

void SelectionPanel::HistoricalObject_Save() {
    if (!selectedHistoricalTextureItem) return;
    StartRoutine(SaveAsPictureIEnumerator());
}

// Saves the picture by copying the screen area the preview covers, so its resolution is that of
// the preview on this screen and whatever is drawn over that area is in it too.
engine::Routine SelectionPanel::SaveAsPictureIEnumerator() {
    // The preview must be drawn before it is read back.
    co_await engine::WaitForEndOfFrame();
    // Starts as a failure and is cleared only once the file is written, so each way of falling
    // through below is reported as an error.
    bool isError = true;
    GameObject* preview = ChildOf(panel_SelectedHistoricalPanel.Get(), kLineDraftImage);
    RectTransform* rect = preview ? RectTransform::Of(*preview) : nullptr;
    if (rect) {
        // An overlay canvas draws in screen pixels; a camera canvas through its camera.
        const engine::Camera* camera = nullptr;
        if (auto* canvas = preview->GetComponentInParent<engine::ui::Canvas>())
            if (engine::ui::Canvas* root = canvas->RootCanvas(); root && root->IsCameraCanvas()) camera = root->WorldCamera();
        // The corners come as bottom left, top left, top right; those three are enough to measure
        // both sides.
        const auto corners = rect->WorldCorners();
        const glm::vec2 bottomLeft = engine::ui::RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
        const glm::vec2 topLeft = engine::ui::RectTransformUtility::WorldToScreenPoint(camera, corners[1]);
        const glm::vec2 topRight = engine::ui::RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
        // The casts drop fractions: edges at 100 and 699.5 give a width of 599. A side that ends
        // up at zero or below is refused, as no texture can be made from it.
        const int width = static_cast<int>(topRight.x - bottomLeft.x);
        const int height = static_cast<int>(topLeft.y - bottomLeft.y);
        if (width > 0 && height > 0) {
            engine::Texture2D texture(width, height, engine::TextureFormat::RGB24, true);
            engine::Graphics::ReadPixels(texture,
                                         engine::Rect(bottomLeft.x, bottomLeft.y, static_cast<float>(width),
                                                      static_cast<float>(height)),
                                         0, 0);
            texture.Apply();
            const std::vector<std::uint8_t> png = engine::codec::EncodeToPNG(texture);
            // lastSavedPicture changes only on success, so after a failed save it still names the
            // earlier picture.
            if (auto saved = HueGardenGallery::SavePng(png, dates::Now())) {
                lastSavedPicture = saved->string();
                isError = false;
            }
        } else {
            engine::Log::Error("SelectionPanel: the preview has no area on the screen");
        }
    }
    // Reached on success and failure alike, so the player hears the outcome either way, provided a
    // handler is set.
    if (auto& result = MyWorksDialogs::ShowSavePicture()) result(isError);
}

}  // namespace huegarden
