// A picture record's cells: the show family, the thumbnail routine, the
// activity calendar's days, the taps, and the lock rule.

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/huegarden/catalog/Album.h"
#include "src/huegarden/catalog/OpenPicture.h"
#include "src/huegarden/catalog/PoolManager.h"
#include "src/huegarden/catalog/TextureItem.h"
#include "src/huegarden/catalog/ThemeItem.h"
#include "src/huegarden/data/GlobalControl.h"
#include "src/huegarden/data/HueGardenDates.h"

namespace huegarden {
namespace {

// Null when the path leads nowhere. The helpers below pass that on, so a cell that lacks a part is
// left as it is instead of failing.
engine::GameObject* Child(engine::GameObject& root, const char* path) {
    engine::Transform* found = root.transform().Find(path);
    return found ? &found->gameObject() : nullptr;
}

void SetActive(engine::GameObject& root, const char* path, bool active) {
    if (engine::GameObject* child = Child(root, path)) child->SetActive(active);
}

engine::ui::RawImage* RawImageAt(engine::GameObject& root, const char* path) {
    engine::GameObject* child = Child(root, path);
    return child ? child->GetComponent<engine::ui::RawImage>() : nullptr;
}

engine::ui::Button* ButtonOf(engine::GameObject& cell) { return cell.GetComponent<engine::ui::Button>(); }

// "M.d": month and day without leading zeros.
std::string MonthDay(const engine::DateTime& date) {
    return std::to_string(date.Month()) + "." + std::to_string(date.Day());
}

// The whole percentage of a progress text ("37%") as a fill, 0 for an empty
// or unreadable text.
float ProgressFill(const std::optional<std::string>& text) {
    if (!text || text->empty()) return 0;
    std::string digits = *text;
    // "37%" becomes "37" and then 0.37. The value is not clamped, so the fill follows whatever
    // number the text holds.
    digits.erase(std::remove(digits.begin(), digits.end(), '%'), digits.end());
    auto value = dates::ParseInt(digits);
    return value ? static_cast<float>(*value) * 0.01f : 0.0f;
}

// Two images of the cell, one for the line art and one for the saved coloring. The thumbnail
// routine fills them, and HistoricalTextureItemClick reads their textures back.
constexpr const char* kLineDraft = "mask/rawImg_lineDraft";
constexpr const char* kColoring = "mask/rawImg_historicalColoring";

}  // namespace

// The result holds references to this record's own fields, so writing through it changes the
// record. Main is returned after the switch, which gives every path a value.
TextureItem::SlotState TextureItem::StateOf(Slot slot) {
    switch (slot) {
        case Slot::Newest:
            return {newestAlbumTextureItemCell, isNewestAlbumTextureItemShow, isNewestAlbumTextureItemLineDarftLoaded,
                    isNewestAlbumTextureItemHistoricalColoringLoaded, newestAlbumTextureItemRoutine};
        case Slot::Hot:
            return {hotAlbumTextureItemCell, isHotAlbumTextureItemShow, isHotAlbumTextureItemLineDarftLoaded,
                    isHotAlbumTextureItemHistoricalColoringLoaded, hotAlbumTextureItemRoutine};
        case Slot::Main: break;
    }
    return {textureItemCell, isTextureItemShow, isLineDarftLoaded, isHistoricalColoringLoaded, textureItemRoutine};
}

std::string TextureItem::LineDraftLocalPath() const {
    return picture_urls::BuiltinLineDraft(textureInfoFolderName, textureInfoName);
}
std::string TextureItem::LineDraftUrl() const { return picture_urls::LineDraft(textureInfoFolderName, textureInfoName); }

engine::GameObject* TextureItem::BorrowCell(Slot slot, engine::GameObject* parent) {
    SlotState state = StateOf(slot);
    // A slot that is already filled gives null, and the show methods then stop, so a repeated show
    // neither borrows a second cell nor restarts the thumbnail.
    if (state.isShow || state.cell) return nullptr;
    GlobalControl* control = GlobalControl::Instance();
    PoolManager* pools = control ? PoolManager::Of(*control) : nullptr;
    if (!pools) return nullptr;
    engine::GameObject* cell = pools->Spawn(kTemplatePath, parent);
    // The pool has said why (a missing template); the slot stays hidden.
    if (!cell) return nullptr;
    // Flag and cell are set together, since HideSlot needs both before it does anything.
    state.isShow = true;
    state.cell = cell;
    return cell;
}

void TextureItem::PlaceCell(engine::GameObject& cell, float size, glm::vec2 anchors, glm::vec2 position) {
    if (auto* rect = engine::ui::RectTransform::Of(cell)) {
        rect->SetSizeDelta({size, size});
        // Equal minimum and maximum anchors pin the cell to one point, so the size delta set above
        // is its full size, for example 500 by 500.
        rect->SetAnchors(anchors, anchors);
        rect->SetAnchoredPosition(position);
    }
}

// Adds a listener without removing earlier ones. Binding the same cell twice would run the click
// twice per tap, which is why the free picture of the day clears the list before it binds again.
void TextureItem::BindClick(engine::GameObject& cell, void (TextureItem::*click)()) {
    engine::ui::Button* button = ButtonOf(cell);
    // The weak pointer is only useful when a shared_ptr owns the record; otherwise lock gives null
    // and the tap does nothing.
    if (!button) return;
    // The record may outlive nothing but the scene; a tap after it is gone does nothing.
    button->OnClick().AddListener([weak = weak_from_this(), click] {
        if (auto self = weak.lock()) ((*self).*click)();
    });
}

void TextureItem::StartThumbnail(Slot slot) {
    SlotState state = StateOf(slot);
    // The earlier routine is stopped first, so two of them never fill one slot. The new one runs
    // on the root object, not on the cell, and therefore has to be stopped by HideSlot or the
    // destructor.
    state.routine.Stop();
    GlobalControl* control = GlobalControl::Instance();
    if (!control) return;
    state.routine = control->StartRoutine(ThumbnailRoutine(slot));
}

// Loads the line art, then any saved coloring, then takes the loading look away, giving up control
// between the steps. The slot's state is read again after each wait, and a missing cell is
// skipped. The routine uses this record throughout, so it must be stopped before the record goes,
// as the destructor does.
engine::Routine TextureItem::ThumbnailRoutine(Slot slot) {
    // Answers land in shared state: a routine stopped by a hide leaves the
    // loader running, and its late answer must find something alive.
    struct LineAnswer {
        bool done = false;
        std::optional<std::string> error;
        std::shared_ptr<engine::Texture2D> texture;
    };
    struct ColoringAnswer {
        bool done = false;
        std::shared_ptr<engine::Texture2D> texture;
    };
    GlobalControl* control = GlobalControl::Instance();
    if (!control) co_return;
    {
        SlotState state = StateOf(slot);
        // The coloring step can switch this image off for vector and colorful pictures, so each
        // load begins by switching it on.
        if (state.cell) SetActive(*state.cell, kLineDraft, true);
    }
    auto line = std::make_shared<LineAnswer>();
    // Named, not temporaries of the co_await expression: the compiler
    // would otherwise destroy the callback's capture twice.
    ResourceLoaderManager::TextureCallback onLine = [line](const ResourceLoaderManager::Error& error,
                                                           std::shared_ptr<engine::Texture2D> texture) {
        line->done = true;
        if (error && !error->empty()) line->error = *error;
        else line->texture = std::move(texture);
    };
    // The loader is given both the local path and the server address of the line art.
    engine::Routine loadLine = control->LoadTexture2DIEnumerator(LineDraftLocalPath(), LineDraftUrl(), std::move(onLine));
    co_await std::move(loadLine);
    {
        SlotState state = StateOf(slot);
        // A failure is logged with the picture name, for example "no line art,cat" for a picture
        // named cat, and lineLoaded stays false. Taps on the slot are then ignored, but the
        // routine still goes on to the coloring and the loading look.
        if (line->error || !line->texture) {
            engine::Log::Error(line->error.value_or("no line art") + "," + textureInfoName);
        } else if (state.cell && !state.lineLoaded) {
            if (auto* image = RawImageAt(*state.cell, kLineDraft)) image->SetTexture(line->texture);
            state.lineLoaded = true;
        }
    }
    // Waits a frame, so the coloring work does not begin in the same frame that set the line art.
    co_await engine::NextFrame();

    if (control->IsThereHistory(textureInfoName)) {
        auto coloring = std::make_shared<ColoringAnswer>();
        HistoricalManager::TextureCallback onColoring = [coloring](std::shared_ptr<engine::Texture2D> texture) {
            coloring->done = true;
            coloring->texture = std::move(texture);
        };
        engine::Routine loadColoring = control->LoadHistoricalColoringIEnumerator(textureInfoName, std::move(onColoring));
        co_await std::move(loadColoring);
        SlotState state = StateOf(slot);
        // A filled slot is not filled twice. When the saved image could not be read, a vector or
        // colorful picture keeps its line art visible, as there is no coloring to stand in for it.
        if (state.cell && !state.coloringLoaded) {
            // A saved vector or colorful picture already holds its line art.
            if (isPureVector || isColorful) SetActive(*state.cell, kLineDraft, coloring->texture == nullptr);
            // A null texture is assigned as well, so that the image shows nothing left from
            // before.
            if (auto* image = RawImageAt(*state.cell, kColoring)) image->SetTexture(coloring->texture);
            // Set even when the answer held no texture: the step counts as done, and an unreadable
            // thumbnail does not block taps.
            state.coloringLoaded = true;
        }
    } else {
        // A picture that was never colored has nothing to load. Without this its taps would be
        // ignored for good, since ClickSlot asks for both flags.
        StateOf(slot).coloringLoaded = true;
    }
    co_await engine::NextFrame();
    SlotState state = StateOf(slot);
    // Reached after a failed line art too, so the loading look does not stay on forever.
    if (state.cell) SetActive(*state.cell, "node_loading", false);
}

// Gives null when the slot already shows or no cell could be had, and callers start the thumbnail
// only on a cell. A null click leaves the cell without a listener, for callers that choose one
// themselves.
engine::GameObject* TextureItem::ShowCell(Slot slot, engine::GameObject* parent, float size, glm::vec2 anchors,
                                          glm::vec2 position, void (TextureItem::*click)()) {
    engine::GameObject* cell = BorrowCell(slot, parent);
    if (!cell) return nullptr;
    PlaceCell(*cell, size, anchors, position);
    if (click) BindClick(*cell, click);
    return cell;
}

// Only the value 1 picks the position on the picture's own page; any other value uses the album
// position.
void TextureItem::NormalAlbumTextureItemShow(engine::GameObject* parent, std::int32_t isShowAlone) {
    if (ShowCell(Slot::Main, parent, normalAlbumSize, normalAlbumAnchors,
                 isShowAlone == 1 ? AnchoredPosition_ShowAlone : NormalAlbumAnchoredPosition, &TextureItem::TextureItemClick))
        StartThumbnail(Slot::Main);
}

void TextureItem::NewestAlbumTextureItemShow(engine::GameObject* parent) {
    engine::GameObject* cell = ShowCell(Slot::Newest, parent, normalAlbumSize, normalAlbumAnchors,
                                        NewestAlbumAnchoredPosition, &TextureItem::NewestAlbumTextureItemClick);
    if (!cell) return;
    // Set in both directions, so the mark follows IsShowHot whatever state the cell came in.
    SetActive(*cell, "node_hot", IsShowHot);
    StartThumbnail(Slot::Newest);
}

void TextureItem::HotAlbumTextureItemShow(engine::GameObject* parent) {
    if (ShowCell(Slot::Hot, parent, normalAlbumSize, normalAlbumAnchors, HotAlbumAnchoredPosition,
                 &TextureItem::HotAlbumTextureItemClick))
        StartThumbnail(Slot::Hot);
}

// Uses the main slot, like the album, history and calendar pages. The record can therefore stand
// on only one of these at a time, and a second show does nothing until the first is hidden.
void TextureItem::FeaturedAlbumTextureItemShow(engine::GameObject* parent) {
    if (ShowCell(Slot::Main, parent, featuredAlbumSize, featuredAlbumAnchors, FeaturedAlbumAnchoredPosition,
                 &TextureItem::TextureItemClick))
        StartThumbnail(Slot::Main);
}

// Same size, anchors, position and click as NormalAlbumTextureItemShow with isShowAlone 1.
void TextureItem::AlonePanelToShow(engine::GameObject* parent) {
    if (ShowCell(Slot::Main, parent, normalAlbumSize, normalAlbumAnchors, AnchoredPosition_ShowAlone,
                 &TextureItem::TextureItemClick))
        StartThumbnail(Slot::Main);
}

void TextureItem::HistoricalTextureItemShow(engine::GameObject* parent) {
    engine::GameObject* cell = ShowCell(Slot::Main, parent, historicalSize, historicalAnchors, HistoricalAnchoredPosition,
                                        &TextureItem::HistoricalTextureItemClick);
    if (!cell) return;
    // May read the saved progress from storage at once, so the label and bar are right before the
    // thumbnail arrives.
    const std::shared_ptr<HistoricalObject> progress = HistoricalObj();
    const bool finished = progress->IsCompleted();
    // The progress part and the completed mark exclude each other, and both are set each time.
    // With a progress of "37%" the label shows that text and the bar is filled to 0.37; with no
    // progress text the label is empty and the bar 0.
    SetActive(*cell, "node_coloringProgress", !finished);
    if (engine::GameObject* label = Child(*cell, "node_coloringProgress/text_coloringProgress"))
        if (auto* text = label->GetComponent<engine::ui::Text>()) text->SetText(progress->ColoringProgress.value_or(""));
    if (engine::GameObject* bar = Child(*cell, "node_coloringProgress/img_coloringProgress"))
        if (auto* image = bar->GetComponent<engine::ui::Image>()) image->SetFillAmount(ProgressFill(progress->ColoringProgress));
    SetActive(*cell, "node_completed", finished);
    SetActive(*cell, "node_newIcon", false);
    StartThumbnail(Slot::Main);
}

void TextureItem::ActivityAlbumTextureItemShow(engine::GameObject* parent, std::int32_t isShowAlone) {
    // The size follows the same index rule as ActivityAlbumTextureItemInit, 925 for day 0 and 460
    // for the rest, and the two must agree for the stored extent to match the cell.
    const bool alone = isShowAlone == 1;
    // The click comes with the day.
    engine::GameObject* cell = ShowCell(Slot::Main, parent,
                                        ActivityAlbumTextureItemIndex == 0 ? activityAlbumSize0 : activityAlbumSize,
                                        alone ? activityAlbumAnchors_showAlone : activityAlbumAnchors,
                                        alone ? ActivityAlbumAnchoredPosition_ShowAlone : ActivityAlbumAnchoredPosition,
                                        nullptr);
    if (!cell) return;
    ShowActivityDay(*cell);
    StartThumbnail(Slot::Main);
}

// Sorts the day into one of three cases. If today is 5 March, the cell for 6 March shows "3.6"
// under a lock, the one for 4 March shows "3.4" and opens on a tap, and the one for 5 March shows
// the today mark, with a receive mark as long as its picture has not been taken.
void TextureItem::ShowActivityDay(engine::GameObject& cell) {
    SetActive(cell, "node_eventDate", true);
    auto showDate = [&] {
        SetActive(cell, "node_eventDate/node_date", true);
        if (engine::GameObject* date = Child(cell, "node_eventDate/node_date"))
            if (auto* text = date->GetComponentInChildren<engine::ui::Text>(true)) text->SetText(MonthDay(currentDate));
    };
    // A day still to come shows its date under a lock and takes no tap.
    if (!isCurrentDateFree) {
        showDate();
        SetActive(cell, "node_eventDate/node_date/node_lock", true);
        return;
    }
    GlobalControl* control = GlobalControl::Instance();
    const engine::DateTime now = dates::Now();
    // Compares the dates as short text, so the time of day does not matter: 09:00 and 18:00 on one
    // day count as the same.
    if (dates::ToShortText(currentDate) != dates::ToShortText(now)) {
        showDate();
        BindClick(cell, &TextureItem::TextureItemClick);
        return;
    }
    SetActive(cell, "node_eventDate/node_today", true);
    // With no root object there is nothing to receive from, so the tap opens the picture as on any
    // other day.
    if (!control || control->IsReceiveCurrentDateFreeTextureItem(currentDate)) {
        BindClick(cell, &TextureItem::TextureItemClick);
        return;
    }
    SetActive(cell, "node_eventDate/node_receive", true);
    // Today's free picture: the first tap receives it, the next one opens it.
    engine::ui::Button* button = ButtonOf(cell);
    if (!button) return;
    button->OnClick().AddListener([weak = weak_from_this()] {
        auto self = weak.lock();
        GlobalControl* hub = GlobalControl::Instance();
        // The tap may come after the record has gone or its slot has been hidden, and in both
        // cases nothing is received.
        if (!self || !hub || !self->textureItemCell) return;
        engine::GameObject& shown = *self->textureItemCell;
        SetActive(shown, "node_eventDate/node_receive", false);
        hub->ReceiveCurrentDateFreeTextureItem(self->currentDate);
        if (engine::ui::Button* b = ButtonOf(shown)) {
            // The list being cleared includes the listener that is running now. What follows uses
            // only locals such as self and hub, not the captured pointer, and that has to stay so.
            b->OnClick().RemoveAllListeners();
            self->BindClick(shown, &TextureItem::TextureItemClick);
        }
        hub->UMEvent("free_amount", dates::ToShortText(self->currentDate));
    });
}

// Takes a tile that its card already owns and placed, so there is no pool and no positioning here.
// Release it with PuzzleTextureItemHide; TextureItemHide would pass the tile to the pool.
void TextureItem::AdoptTile(engine::GameObject* tile, bool clickable) {
    if (!tile || isTextureItemShow || textureItemCell) return;
    isTextureItemShow = true;
    textureItemCell = tile;
    if (clickable) BindClick(*tile, &TextureItem::TextureItemClick);
    StartThumbnail(Slot::Main);
}

void TextureItem::PuzzleTextureItemShow(engine::GameObject* tile) { AdoptTile(tile, true); }

void TextureItem::ActivityPuzzleItemShow(engine::GameObject* tile) {
    // A tile still under its cover takes no tap.
    engine::GameObject* cover = tile ? Child(*tile, "node_puzzle") : nullptr;
    AdoptTile(tile, !(cover && cover->ActiveSelf()));
}

// The completed panel only displays its tiles, and the puzzle flag makes no difference to that.
void TextureItem::PuzzleItemCompletedPanelToShow(engine::GameObject* tile, bool) { AdoptTile(tile, false); }

void TextureItem::ClickSlot(Slot slot, const char* albumValue) {
    GlobalControl* control = GlobalControl::Instance();
    if (!control) return;
    // Fetched first, so the record exists whatever the tap does.
    const std::shared_ptr<HistoricalObject> progress = HistoricalObj();
    SlotState state = StateOf(slot);
    // Both thumbnail steps must have finished. A tap during loading is dropped rather than
    // remembered.
    if (!state.lineLoaded || !state.coloringLoaded) return;
    // The Newest and Hot pages send their own label; otherwise only a picture of a normal album
    // sends its album's name, and pictures of other lists send no event.
    if (albumValue) control->UMEvent("class_id", albumValue);
    else if (ThisAlbum && ThisAlbum->albumType == AlbumType::Normal) control->UMEvent("class_id", ThisAlbum->albumName);
    if (progress->IsCompleted()) ShowCompletedPanel();
    else PlayGame();
}

void TextureItem::TextureItemClick() {
    if (ThisTheme && !ThisTheme->IsPurchased()) {
        // The seam may be empty, and the tap then ends without any offer. Either way a picture of
        // a theme not yet bought does not open.
        if (auto& offer = PictureSeams::ShowWhetherToBuyThemes()) offer(*ThisTheme);
        return;
    }
    ClickSlot(Slot::Main, nullptr);
}

// These pages use their own slots, so the tap is judged by that slot's loading flags and not by
// the main one's.
void TextureItem::NewestAlbumTextureItemClick() { ClickSlot(Slot::Newest, "最新"); }
void TextureItem::HotAlbumTextureItemClick() { ClickSlot(Slot::Hot, "热门"); }

void TextureItem::HistoricalTextureItemClick() {
    GlobalControl* control = GlobalControl::Instance();
    if (!control || !textureItemCell || !isLineDarftLoaded || !isHistoricalColoringLoaded) return;
    std::shared_ptr<engine::Texture2D> line, coloring;
    if (auto* image = RawImageAt(*textureItemCell, kLineDraft)) line = image->GetTexture();
    if (auto* image = RawImageAt(*textureItemCell, kColoring)) coloring = image->GetTexture();
    // Sends the record together with the textures the cell shows now. The coloring can be null for
    // a picture without one, so receivers must allow for that. Locking the weak pointer gives null
    // where shared_from_this would throw.
    control->SendEvent(MethodName::HistoricalTextureItemClick, {weak_from_this().lock(), line, coloring});
}

bool TextureItem::GetIsLock() {
    // The price is tested first, so a free picture answers without loading its progress. The
    // isLock field from the catalog plays no part: a picture priced at 200, unfinished and not on
    // the unlocked list, is locked.
    if (price <= 0) return false;
    if (HistoricalObj()->IsCompleted()) return false;
    const std::vector<std::string> unlocked = GlobalControl::UnlockedImages();
    return std::find(unlocked.begin(), unlocked.end(), textureInfoName) == unlocked.end();
}

// Records the unlock by picture name, so GetIsLock sees it on every record of that name. No price
// is charged here.
void TextureItem::UnlockItem() {
    std::vector<std::string> unlocked = GlobalControl::UnlockedImages();
    unlocked.push_back(textureInfoName);
    GlobalControl::SetUnlockedImages(unlocked);
    // The record can show on up to three pages at once, and each visible cell loses its lock and
    // price marks right away. The marks of other records of the name are not touched.
    for (engine::Ref<engine::GameObject>* cell : {&textureItemCell, &newestAlbumTextureItemCell, &hotAlbumTextureItemCell}) {
        if (!*cell) continue;
        SetActive(**cell, "node_lock", false);
        SetActive(**cell, "node_price", false);
    }
    if (GlobalControl* control = GlobalControl::Instance()) {
        control->UMEvent("picture", {{"picture_clear", textureInfoName}});
        control->UMEvent("lock", "lock_buy");
    }
}

}  // namespace huegarden
