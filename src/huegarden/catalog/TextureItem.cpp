/*
 * Sets up a picture record from its catalog values, releases its cells and keeps one progress
 * object per picture name. Construction runs in a fixed order: the fields, then the new mark, then
 * for album pictures the event range, which turns the record into a calendar day when it holds the
 * present moment. The hide methods share one helper that works on whichever slot's fields it is
 * handed. Progress goes through HistoricalObj, which looks among the records of the same name
 * before loading or making an object; delete and replay walk those records too.
 */
#include "src/huegarden/catalog/TextureItem.h"

#include <algorithm>
#include <cmath>

#include "src/huegarden/catalog/PoolManager.h"
#include "src/huegarden/catalog/PrefabsObject.h"
#include "src/huegarden/data/GlobalControl.h"
#include "src/huegarden/data/HueGardenDates.h"

namespace huegarden {

std::optional<std::pair<engine::DateTime, engine::DateTime>> ParseEventRange(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    std::string_view endText = text.substr(comma + 1);
    // Cuts at a second comma, so "a,b,c" is read as start a and end b. Without one, find gives
    // npos and the whole rest is kept.
    endText = endText.substr(0, endText.find(','));
    auto start = dates::Parse(text.substr(0, comma));
    auto end = dates::Parse(endText);
    if (!start || !end) return std::nullopt;
    return std::make_pair(*start, *end);
}

TextureItem::TextureItem(std::string albumName_, std::string textureInfoFolderName_, std::string textureInfoName_,
                         bool islock, std::int32_t price_, bool isNew_, bool isPureVector_, bool isColorful_)
    : albumName(std::move(albumName_)),
      textureInfoName(std::move(textureInfoName_)),
      textureInfoFolderName(std::move(textureInfoFolderName_)),
      isLock(islock),
      price(price_),
      isNew(isNew_),
      isPureVector(isPureVector_),
      isColorful(isColorful_) {
    ReadNewMark();
}

TextureItem::TextureItem(std::string albumName_, std::string textureInfoFolderName_, std::string textureInfoName_,
                         bool islock, std::int32_t price_, bool isNew_, bool isPureVector_, bool isColorful_,
                         bool isNewest, bool isHot, const std::optional<std::string>& eventDate,
                         const std::optional<std::string>& currentDateText)
    : TextureItem(std::move(albumName_), std::move(textureInfoFolderName_), std::move(textureInfoName_), islock, price_,
                  isNew_, isPureVector_, isColorful_) {
    IsNewestTextureItem = isNewest;
    IsHotTextureItem = isHot;
    ReadActivityRange(eventDate, currentDateText);
}

void TextureItem::ReadNewMark() {
    isShowNewImg = false;
    if (!isNew) return;
    GlobalControl* control = GlobalControl::Instance();
    if (!control) return;
    // Shown on the first day the picture is seen, but not to a player who
    // met it on the day they first launched the game.
    const engine::DateTime firstLaunch = control->GetApplicationFirstLaunchDate();
    const engine::DateTime firstSeen = control->GetTextureItemDate(textureInfoName);
    // Truncation counts whole days only: a gap of 2.9 days gives 2, and one under a full day, in
    // either direction, gives 0. So launchDays is 0 when the picture was first seen within a day
    // of the first launch, and that hides the mark.
    const auto launchDays = static_cast<std::int64_t>(std::trunc(firstLaunch.DaysSince(firstSeen)));
    const auto seenDays = static_cast<std::int64_t>(std::trunc(dates::Now().DaysSince(firstSeen)));
    isShowNewImg = launchDays != 0 && seenDays < 1;
}

void TextureItem::ReadActivityRange(const std::optional<std::string>& eventDate,
                                    const std::optional<std::string>& currentDateText) {
    if (!eventDate || eventDate->empty()) return;
    // A malformed range makes an ordinary picture, silently.
    auto range = ParseEventRange(*eventDate);
    if (!range) return;
    // The range is kept even when the present moment lies outside it; IsActivityTextureItem alone
    // says whether the record is a calendar day.
    eventStartDate = range->first;
    eventEndDate = range->second;
    const engine::DateTime now = dates::Now();
    if (!(now >= range->first && now < range->second)) return;
    auto day = currentDateText ? dates::Parse(*currentDateText) : std::nullopt;
    // Without a readable day of its own the picture stays ordinary, even inside the range.
    if (!day) return;
    currentDate = *day;
    // Worked out once, here; ShowActivityDay later reads the stored flag rather than comparing
    // again.
    isCurrentDateFree = currentDate <= now;
    IsActivityTextureItem = true;
}

void TextureItem::ActivityAlbumTextureItemInit(std::int32_t index) {
    ActivityAlbumTextureItemIndex = index;
    // The rectangle is centred on the cell's position: day 0 reaches 462.5 to each side (925 / 2),
    // the other days 230 (460 / 2).
    const float half = index == 0 ? activityAlbumSize0 / 2 : activityAlbumSize / 2;
    ActivityAlbumRectXMin = -half;
    ActivityAlbumRectXMax = half;
    ActivityAlbumRectYMin = -half;
    ActivityAlbumRectYMax = half;
}

void TextureItem::HideSlot(engine::Ref<engine::GameObject>& cell, bool& isShow, bool& lineLoaded, bool& coloringLoaded,
                           engine::RoutineHandle& routine, bool giveBack) {
    if (!isShow || !cell) return;
    // Stopped before the cell is released, so the routine cannot go on to fill a cell that the
    // pool may hand to another record. Clearing the two flags makes the next show load both
    // thumbnail steps again.
    routine.Stop();
    lineLoaded = false;
    coloringLoaded = false;
    if (giveBack) {
        // The reset message goes out while the record still holds the cell, before the pool takes
        // it back.
        cell->SendMessage(PrefabsObject::kItemRecycling);
        GlobalControl* control = GlobalControl::Instance();
        if (PoolManager* pools = control ? PoolManager::Of(*control) : nullptr) pools->UnSpawn(cell.Get());
    }
    cell.Reset();
    isShow = false;
}

void TextureItem::TextureItemHide() {
    HideSlot(textureItemCell, isTextureItemShow, isLineDarftLoaded, isHistoricalColoringLoaded, textureItemRoutine, true);
}

// Hiding one slot leaves the other two alone, so the record can stay visible on the album or Hot
// page.
void TextureItem::NewestAlbumTextureItemHide() {
    HideSlot(newestAlbumTextureItemCell, isNewestAlbumTextureItemShow, isNewestAlbumTextureItemLineDarftLoaded,
             isNewestAlbumTextureItemHistoricalColoringLoaded, newestAlbumTextureItemRoutine, true);
}

void TextureItem::HotAlbumTextureItemHide() {
    HideSlot(hotAlbumTextureItemCell, isHotAlbumTextureItemShow, isHotAlbumTextureItemLineDarftLoaded,
             isHotAlbumTextureItemHistoricalColoringLoaded, hotAlbumTextureItemRoutine, true);
}

TextureItem::~TextureItem() {
    // A thumbnail routine must not wake up on a record that is gone.
    textureItemRoutine.Stop();
    newestAlbumTextureItemRoutine.Stop();
    hotAlbumTextureItemRoutine.Stop();
}

// This record is in the result only if the registry or the link lists it, so callers treat *this
// separately. A record found both ways is added once.
std::vector<std::shared_ptr<TextureItem>> TextureItem::RecordsOfName() {
    std::vector<std::shared_ptr<TextureItem>> records;
    auto add = [&records](std::shared_ptr<TextureItem> item) {
        if (item && std::find(records.begin(), records.end(), item) == records.end()) records.push_back(std::move(item));
    };
    if (GlobalControl* control = GlobalControl::Instance()) {
        auto& all = control->GetAllTextureItem();
        if (auto found = all.find(textureInfoName); found != all.end())
            for (const auto& item : found->second) add(item);
    }
    add(SameNameTextureItem.lock());
    return records;
}

std::shared_ptr<HistoricalObject> TextureItem::LoadOrMakeHistoricalObject() const {
    GlobalControl* control = GlobalControl::Instance();
    // A history that is reported but fails to load falls through to a fresh object, which keeps
    // the result non-null.
    if (control && control->IsThereHistory(textureInfoName))
        if (auto saved = control->LoadHistoricalObjectSync(textureInfoName))
            return std::make_shared<HistoricalObject>(std::move(*saved));
    return std::make_shared<HistoricalObject>(albumName, textureInfoName, textureInfoFolderName, isLock, isPureVector,
                                              isColorful);
}

std::shared_ptr<HistoricalObject> TextureItem::HistoricalObj() {
    if (_historicalObj) return _historicalObj;
    // One object per picture name: two objects read from the same file
    // would each overwrite the other's progress at their next save.
    const auto records = RecordsOfName();
    for (const auto& other : records)
        if (other.get() != this && other->_historicalObj) {
            _historicalObj = other->_historicalObj;
            break;
        }
    if (!_historicalObj) _historicalObj = LoadOrMakeHistoricalObject();
    // Fills only the records that hold nothing; one that already has an object keeps it, which is
    // why Replay also resets each record's own.
    for (const auto& other : records)
        if (!other->_historicalObj) other->_historicalObj = _historicalObj;
    return _historicalObj;
}

void TextureItem::DeleteHistoricalObject(bool isJointLiability) {
    // Every record of the name, or a record left holding the old object
    // would write the deleted work back at its next save.
    auto forget = [](TextureItem& item) {
        item._historicalObj.reset();
        if (item.textureInfo) item.textureInfo->ClearHistoricalColored();
        // Until a thumbnail routine sets this flag again, the main slot ignores taps.
        item.isHistoricalColoringLoaded = false;
    };
    forget(*this);
    for (const auto& other : RecordsOfName()) forget(*other);
    (void)isJointLiability;
}

void TextureItem::Replay(bool isJointLiability) {
    // HistoricalObj comes first because it hands the shared object to the records that have none,
    // so the loop below finds one on each of them.
    HistoricalObj()->Replay();
    for (const auto& other : RecordsOfName()) {
        // A record that still held another object of the name is reset too.
        if (other->_historicalObj) other->_historicalObj->Replay();
        if (other->textureInfo) other->textureInfo->ClearHistoricalColored();
    }
    if (textureInfo) textureInfo->ClearHistoricalColored();
    (void)isJointLiability;
}

void TextureItem::PuzzleTextureItemHide() {
    // The last argument leaves out both the reset message and the return to the pool; the slot
    // merely lets go of the tile.
    HideSlot(textureItemCell, isTextureItemShow, isLineDarftLoaded, isHistoricalColoringLoaded, textureItemRoutine, false);
}

}  // namespace huegarden
