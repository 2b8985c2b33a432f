/*
 * Runs the daily pictures of today and the two days before: which picture a day has, whether it is
 * downloaded and how many stars it earned. Init names the three days, repairs and shifts the
 * stored records, reads the stars from them and then fills the slots. PressDownloadorPlay starts a
 * downloaded picture or begins a download, which runs through LoadDailyPuzzleIcon and
 * OnDailyPicture to MarkSlotReady, where the downloaded flag is stored for later openings.
 * Asynchronous steps carry the day offset (0, -1 or -2) and look the slot up again when they
 * resume.
 */
#include "src/library/GetNameScript.h"

#include <charconv>
#include <cstdio>
#include <vector>

#include "engine/host/MonthNames.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/settings/StoredSettingsWrapper.h"
#include "src/core/works/ISavedWorkData.h"
#include "src/library/ImagePreview.h"
#include "src/library/LeaderboardScript.h"
#include "src/library/LevelProgressControl.h"
#include "src/library/LibraryServices.h"
#include "src/library/MainMenu.h"
#include "src/library/NewLibraryWindow.h"
#include "src/library/PreviewDrawing.h"

namespace tesselka {
namespace {

using engine::DateTime;
using engine::storage::Settings;

// Holds the component whose Awake ran last. OnDestroy clears it only for that same component, so
// an older one going away does not unset its successor.
engine::Ref<GetNameScript> g_instance;

// The shift is the same all year, with no daylight saving: 07:59 UTC still belongs to the previous
// daily day, and 08:00 UTC begins the next.
constexpr std::int64_t kDayShiftSeconds = 8 * 3600;

// The clock of the daily picture: UTC-8, shifted by whole days.
DateTime DailyMoment(DateTime utcNow, int offset) {
    // Working in ticks lets an offset of -1 on 1 January land on 31 December with no calendar
    // handling.
    return DateTime(utcNow.Ticks() - kDayShiftSeconds * DateTime::kTicksPerSecond +
                    static_cast<std::int64_t>(offset) * DateTime::kTicksPerDay);
}

// Whole days since 1 January plus 1, so 1 January is 1 and 1 February is 32.
int DayOfYear(DateTime moment) {
    const auto first = DateTime::FromParts(moment.Year(), 1, 1);
    if (!first) return 1;
    return static_cast<int>((moment.Date().Ticks() - first->Ticks()) / DateTime::kTicksPerDay) + 1;
}

// 2000 and 2024 are leap years, 1900 is not; DayNumber uses this to accept day 366 only in years
// that have one.
bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// A field of digits only, of the given length.
std::optional<int> Digits(std::string_view text, std::size_t length) {
    if (text.size() != length) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // from_chars accepts a leading minus, so "-12" would pass as a field of three characters
    // without this loop.
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    return value;
}

// Empty parts are kept: "045-2024-" gives three parts, the last one empty, and an empty text gives
// one empty part. The views point into the given text, which has to outlive them.
std::vector<std::string_view> SplitDash(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dash = text.find('-', start);
        parts.push_back(text.substr(start, dash == std::string_view::npos ? std::string_view::npos : dash - start));
        if (dash == std::string_view::npos) break;
        start = dash + 1;
    }
    return parts;
}

// Two digits are the least width, not a limit: 6000 seconds of play, split into 100 and 0, show as
// 100:00.
std::string TwoPairs(long long first, long long second) {
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld", first, second);
    return text;
}

std::string TwoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// kNoStars has to print as one to three digits, or RecordStars would not read the record back and
// CheckDailyPrefDataExists would start it again at each Init.
std::string NoResult(const std::string& identity) { return identity + "-" + std::to_string(GetNameScript::kNoStars); }

std::string DownloadedKey(const std::string& identity) { return GetNameScript::kDownloadedPrefix + identity; }

void SetPersonalBest(float seconds) {
    if (LevelProgressControl* keeper = LevelProgressControl::control.Get()) keeper->dailyTodayPersonalBest = seconds;
}

// The keeper's value in memory comes before the stored one, which serves only while there is no
// keeper.
float PersonalBest() {
    if (LevelProgressControl* keeper = LevelProgressControl::control.Get()) return keeper->dailyTodayPersonalBest;
    return LevelProgressControl::StoredPersonalBest();
}

// The catalog service may answer more than once (a changed catalog from
// the server); a daily request acts on its first answer only.
CatalogHandler Once(std::function<void(const ImagesInfo&)> handler) {
    // Copies of a std::function have to share one state here, so the handler sits behind a shared
    // pointer: the first copy to run empties it for the others.
    auto pending = std::make_shared<std::function<void(const ImagesInfo&)>>(std::move(handler));
    return [pending](std::shared_ptr<ImagesInfo> catalog) {
        // A null catalog does not use up the single answer; a real one arriving later is still
        // acted on.
        if (!*pending || !catalog) return;
        // Taken out and cleared before it runs, so an answer that arrives while the handler is
        // still working finds nothing to call.
        auto run = std::move(*pending);
        *pending = nullptr;
        run(*catalog);
    };
}

// The day's picture of the catalog; none (logged) for an empty one.
std::optional<ImageInfo> DailyPicture(const ImagesInfo& catalog, const std::string& identity) {
    const auto& pictures = catalog.Images;
    const std::optional<std::size_t> index = GetNameScript::GetIdentifyIndex(identity, pictures.size());
    if (!index) {
        engine::Log::Warning("Daily: the catalog has no pictures; there is no daily picture for " + identity);
        return std::nullopt;
    }
    const ImageInfo& picture = pictures[*index];
    engine::Log::Info("Daily: the picture of " + identity + " is " + picture.Id.value_or("") + " (index " +
                      std::to_string(*index) + ")");
    // Returned as a copy, so the caller's picture does not depend on how long the catalog lives.
    return picture;
}

}  // namespace

GetNameScript* GetNameScript::Instance() { return g_instance.Get(); }

void GetNameScript::Awake() { g_instance = this; }

void GetNameScript::OnDestroy() {
    if (g_instance.Get() == this) g_instance = nullptr;
}

// --- the day and its picture -----------------------------------------------------

std::string GetNameScript::DailyIdentityAt(DateTime utcNow, int offset) {
    const DateTime moment = DailyMoment(utcNow, offset);
    char text[32];
    std::snprintf(text, sizeof text, "%03d-%d", DayOfYear(moment), moment.Year());
    return text;
}

std::string GetNameScript::GetDailyIdentity(int offset) { return DailyIdentityAt(engine::Time::UtcNow(), offset); }

// The same identity and count give the same picture on every call, while a catalog of another
// length can give a different one. With a hash of 1234 and 100 pictures the index is (1234 + 100 +
// 200) % 100 = 34.
std::optional<std::size_t> GetNameScript::GetIdentifyIndex(std::string_view identity, std::size_t count) {
    if (count == 0) return std::nullopt;
    // The hash of the identity's UTF-16 code units; identities are ASCII,
    // so each byte is one code unit.
    std::uint32_t h = 0;
    // The sum wraps at 32 bits, and that wrapping is part of the result. For the text "12" the
    // steps are 49, then 49 * 31 + 50 = 1569.
    for (unsigned char c : identity) h = h * 31u + c;
    const std::uint64_t n = count;
    // Widened to 64 bits so that adding the count and 200 cannot wrap before the remainder is
    // taken.
    return static_cast<std::size_t>((static_cast<std::uint64_t>(h) + n + 200u) % n);
}

// Reads the first two parts only, so it takes a bare identity as well as a full record. The days
// are numbered without a break between years: 001-2025 comes out exactly 1 above 366-2024.
std::optional<std::int64_t> GetNameScript::DayNumber(std::string_view identityOrRecord) {
    const std::vector<std::string_view> parts = SplitDash(identityOrRecord);
    if (parts.size() < 2) return std::nullopt;
    const std::optional<int> day = Digits(parts[0], 3);
    const std::optional<int> year = Digits(parts[1], 4);
    if (!day || !year || *year < 1 || *day < 1 || *day > (IsLeap(*year) ? 366 : 365)) return std::nullopt;
    const auto first = DateTime::FromParts(*year, 1, 1);
    if (!first) return std::nullopt;
    return first->Ticks() / DateTime::kTicksPerDay + (*day - 1);
}

// "045-2024-3" gives 3; "045-2024" has no star part and "400-2024-3" no such day, so both give
// none.
std::optional<int> GetNameScript::RecordStars(std::string_view record) {
    const std::vector<std::string_view> parts = SplitDash(record);
    if (parts.size() != 3 || !DayNumber(record)) return std::nullopt;
    if (parts[2].empty() || parts[2].size() > 3) return std::nullopt;
    return Digits(parts[2], parts[2].size());
}

std::string GetNameScript::DateLabel(DateTime utcNow, int offset) {
    const DateTime moment = DailyMoment(utcNow, offset);
    return engine::host::AbbreviatedMonthName(moment.Month()) + " " + TwoDigits(moment.Day());
}

std::string GetNameScript::RolloverText(DateTime utcNow) {
    const DateTime moment = DailyMoment(utcNow, 0);
    const DateTime midnight(moment.Date().Ticks() + DateTime::kTicksPerDay);
    // Seconds are dropped. At 20:30 UTC the daily clock reads 12:30, so the text ends in 11:30.
    // Exactly at midnight a whole day is left, and the remainder by 24 shows it as 00:00.
    const long long left = (midnight.Ticks() - moment.Ticks()) / DateTime::kTicksPerSecond;
    return "New Daily Puzzle in " + TwoPairs(left / 3600 % 24, left / 60 % 60);
}

// Fractions are cut off: 125.9 seconds show as 02:05. Zero, a negative value and NaN fail the
// comparison and show as 00:00.
std::string GetNameScript::BestTimeText(float seconds) {
    const long long whole = seconds > 0.0f ? static_cast<long long>(seconds) : 0;
    return "Today's Personal Best Time is " + TwoPairs(whole / 60, whole % 60);
}

// --- opening the window ----------------------------------------------------------

void GetNameScript::Init() {
    todayFilename = GetDailyIdentity(0);
    yesterdayFilename = GetDailyIdentity(-1);
    ereyesterdayFilename = GetDailyIdentity(-2);
    // The repair comes before the shift, because CalcDailyPrefDateDiff gives up when today's
    // record does not read. Both need the three names set above.
    CheckDailyPrefDataExists();
    CalcDailyPrefDateDiff();

    todayStars = RecordStars(Settings::GetString(kTodayKey)).value_or(kNoStars);
    yesterdayStars = RecordStars(Settings::GetString(kYesterdayKey)).value_or(kNoStars);
    ereyesterdayStars = RecordStars(Settings::GetString(kEreyesterdayKey)).value_or(kNoStars);

    // The star counts must be in place by now: ShowSlot reads them through the slot to show the
    // stars and to choose a grey or coloured icon.
    for (int offset : {0, -1, -2}) {
        if (std::optional<Slot> slot = SlotOf(offset)) ShowSlot(*slot);
    }

    if (engine::ui::Text* result = resultText.Get()) result->gameObject().SetActive(false);
    preview::SetActive(dlSpinner, false);
    preview::SetActive(bestTimeNewImage, false);
    if (engine::ui::Text* best = bestTimeText.Get()) best->SetText(BestTimeText(PersonalBest()));

    // Stopping the earlier routine first keeps a single countdown running however often Init is
    // called.
    StopRoutine(m_countdown);
    m_countdown = StartRoutine(CountdownRoutine());
}

// Gives a missing or unreadable record a fresh one for the slot's own day. A readable record stays
// even if its day is long past, since moving days along is left to CalcDailyPrefDateDiff.
void GetNameScript::CheckDailyPrefDataExists() {
    const struct {
        const char* key;
        const std::string& identity;
    } slots[] = {{kTodayKey, todayFilename}, {kYesterdayKey, yesterdayFilename}, {kEreyesterdayKey, ereyesterdayFilename}};
    for (const auto& slot : slots) {
        const std::string stored = Settings::GetString(slot.key, kNoData);
        if (stored != kNoData && RecordStars(stored)) continue;
        if (stored != kNoData) {
            engine::Log::Warning(std::string("Daily: the record ") + slot.key + " \"" + stored +
                                 "\" does not read; it starts again");
        }
        Settings::SetString(slot.key, NoResult(slot.identity));
        // The personal best belongs to today's picture, so a fresh record for either earlier day
        // leaves it alone.
        if (slot.key == std::string_view(kTodayKey)) SetPersonalBest(LevelProgressControl::kNoBestSeconds);
    }
    Settings::Save();
}

// Moves the records by the days passed since today's was stored. After one day each moves down a
// slot; after two, the old today becomes the day before yesterday and the others start empty. A
// longer gap, or a negative one when the clock went back, empties all three. Stored 366-2024 and
// today 001-2025 differ by 1, so a new year needs no special case.
void GetNameScript::CalcDailyPrefDateDiff() {
    // Both records are read before the first write, because the moves below overwrite the keys
    // they come from.
    const std::string storedToday = Settings::GetString(kTodayKey);
    const std::string storedYesterday = Settings::GetString(kYesterdayKey);
    const std::optional<std::int64_t> today = DayNumber(todayFilename);
    const std::optional<std::int64_t> stored = DayNumber(storedToday);
    if (!today || !stored) {
        engine::Log::Warning("Daily: the stored day \"" + storedToday + "\" does not read");
        return;
    }
    const std::int64_t d = *today - *stored;
    engine::Log::Info("today day " + todayFilename + " stored day " + storedToday);
    engine::Log::Info("Integer version: today day " + std::to_string(*today) + " total days " + std::to_string(d));
    if (d == 0) return;
    if (d == 1) {
        Settings::SetString(kEreyesterdayKey, storedYesterday);
        Settings::SetString(kYesterdayKey, storedToday);
        Settings::SetString(kTodayKey, NoResult(todayFilename));
    } else if (d == 2) {
        Settings::SetString(kEreyesterdayKey, storedToday);
        Settings::SetString(kYesterdayKey, NoResult(yesterdayFilename));
        Settings::SetString(kTodayKey, NoResult(todayFilename));
    } else {
        Settings::SetString(kEreyesterdayKey, NoResult(ereyesterdayFilename));
        Settings::SetString(kYesterdayKey, NoResult(yesterdayFilename));
        Settings::SetString(kTodayKey, NoResult(todayFilename));
    }
    SetPersonalBest(LevelProgressControl::kNoBestSeconds);
    Settings::SetInt(LevelProgressControl::kPersonalBestKey, static_cast<std::int32_t>(PersonalBest()));
    Settings::Save();
}

// Gathers one day's widgets with pointers to its name, star count and ready flag. A widget may be
// null and has to be tested; the other three point at members and are set for each valid offset.
std::optional<GetNameScript::Slot> GetNameScript::SlotOf(int offset) {
    Slot slot;
    slot.offset = offset;
    switch (offset) {
        case 0:
            slot = {todayButton.Get(), puzzleReadyTodayImg.Get(), starsParentToday.Get(), dateNumTodayText.Get(),
                    &todayFilename, &todayStars, &bTodayDataExists, 0};
            break;
        case -1:
            slot = {yesterdayButton.Get(), puzzleReadyYesterdayImg.Get(), starsParentYesterday.Get(),
                    dateNumYesterdayText.Get(), &yesterdayFilename, &yesterdayStars, &bYesterdayDataExists, -1};
            break;
        case -2:
            slot = {ereyesterdayButton.Get(), puzzleReadyEreyesterdayImg.Get(), starsParentEreyesterday.Get(),
                    dateNumEreyesterdayText.Get(), &ereyesterdayFilename, &ereyesterdayStars, &bEreyesterdayDataExists,
                    -2};
            break;
        default:
            engine::Log::Warning("Daily: no slot for the day offset " + std::to_string(offset));
            return std::nullopt;
    }
    // If Init has not named the day yet, the name is worked out here and kept in the member
    // through the pointer.
    if (slot.identity->empty()) *slot.identity = GetDailyIdentity(offset);
    return slot;
}

void GetNameScript::ShowSlot(Slot slot) {
    const DateTime now = engine::Time::UtcNow();
    const std::string label = DateLabel(now, slot.offset);
    if (slot.stars) slot.stars->SetActive(*slot.starCount != kNoStars);
    if (slot.dayText) slot.dayText->SetText(TwoDigits(DailyMoment(now, slot.offset).Day()));
    if (StoredSettingsWrapper::GetBool(DownloadedKey(*slot.identity))) {
        SetButtonText(slot.button, "Play " + label);
        *slot.exists = true;
        // A day without stars shows its icon in grey, one with stars in colour.
        LoadDailyPuzzleIcon(slot.offset, *slot.starCount == kNoStars);
    } else {
        SetButtonText(slot.button, "Download " + label);
        *slot.exists = false;
        if (slot.icon) slot.icon->SetEnabled(false);
    }
}

void GetNameScript::SetButtonText(engine::ui::Button* button, const std::string& text) {
    if (!button) return;
    if (auto* label = button->gameObject().GetComponentInChildren<engine::ui::Text>(true)) label->SetText(text);
}

// --- the slot buttons ------------------------------------------------------------

void GetNameScript::PressDownloadorPlay(int offset) {
    LibraryServices& services = LibraryServices::Current();
    services.PlayClick();
    engine::Log::Info("PressDownloadorPlay()");
    std::optional<Slot> slot = SlotOf(offset);
    if (!slot) return;
    const std::string identity = *slot->identity;
    if (StoredSettingsWrapper::GetBool(DownloadedKey(identity))) {
        engine::Log::Info("PLAY");
        // The keeper learns the day and the start before the catalog is asked, since an answer
        // given at once would already open the puzzle.
        if (LevelProgressControl* keeper = LevelProgressControl::control.Get()) {
            keeper->dailyDayOffset = offset;
            keeper->RecordDailyStart(identity);
        }
        Settings::SetString(kDataFileKey, identity);
        services.GetImages(false, Once([identity](const ImagesInfo& catalog) {
            if (std::optional<ImageInfo> picture = DailyPicture(catalog, identity)) {
                NewLibraryWindow::ExecutePuzzle(*picture);
            }
        }));
        return;
    }
    engine::Log::Info("DOWNLOAD");
    // Both flags are lowered before the request: the catalog's answer raises the first, and
    // MarkSlotReady raises the second and hides the spinner.
    bIsDataFetched = false;
    bIsImageFetched = false;
    preview::SetActive(dlSpinner, true);
    StartRoutine(DownloadRoutine(offset));
}

// Checks once a frame until the catalog service is ready. The icon is then loaded in grey, as for
// a day without stars.
engine::Routine GetNameScript::DownloadRoutine(int offset) {
    while (!LibraryServices::Current().CatalogServiceReady()) co_await engine::NextFrame{};
    LoadDailyPuzzleIcon(offset, true);
}

void GetNameScript::LoadDailyPuzzleIcon(int offset, bool grey) {
    std::optional<Slot> slot = SlotOf(offset);
    if (!slot) return;
    // Set on every load, null included, so that the grey of an earlier showing does not stay on a
    // day that has earned stars since.
    if (slot->icon) slot->icon->SetMaterial(grey ? grayMaterial.get() : nullptr);
    const std::string identity = *slot->identity;
    // The answer may come after this component is gone, and the identity is copied so that it
    // still names the day asked for.
    engine::Ref<GetNameScript> self(this);
    LibraryServices::Current().GetImages(false, Once([self, offset, identity](const ImagesInfo& catalog) {
        if (!self) return;
        self->bIsDataFetched = true;
        if (std::optional<ImageInfo> picture = DailyPicture(catalog, identity)) self->OnDailyPicture(offset, *picture);
    }));
}

// A voxel picture with a readable save shows that save's preview and needs no image asset. Other
// pictures fetch the asset first, and the preview of a readable save then replaces it on the icon.
void GetNameScript::OnDailyPicture(int offset, const ImageInfo& picture) {
    LibraryServices& services = LibraryServices::Current();
    const std::optional<std::string> saveId = picture.Id ? services.LastSaveOfImageId(*picture.Id) : std::nullopt;
    const bool point = !picture.Is3D;
    if (picture.Is3D && saveId) {
        // A voxel picture's painted preview stands for it; a save that
        // cannot be read sends it the way of an unstarted picture.
        if (std::shared_ptr<ISavedWorkData> work = services.LoadById(*saveId)) {
            if (std::optional<Slot> slot = SlotOf(offset); slot && slot->icon) slot->icon->SetEnabled(true);
            StartRoutine(SavePreviewRoutine(offset, std::move(work), point));
            MarkSlotReady(offset);
            return;
        }
        engine::Log::Warning("Daily: the saved work " + *saveId + " cannot be read; the picture is asked for");
    }
    engine::Ref<GetNameScript> self(this);
    services.GetImageAsset(picture, [self, offset, saveId, point](bool success, std::shared_ptr<engine::Texture2D> texture) {
        if (!self) return;
        // Only a texture that arrived makes the slot ready; after a failed fetch the button's text
        // and the downloaded flag stay as they were.
        if (!success || !texture) {
            engine::Log::Warning("Daily: the picture did not arrive; the slot still waits");
            return;
        }
        // The plain picture goes up first, so the icon has something to show during the preview's
        // one-frame wait and keeps it if the preview does not decode.
        self->ShowIconPicture(offset, std::move(texture));
        if (saveId) {
            if (std::shared_ptr<ISavedWorkData> work = LibraryServices::Current().LoadById(*saveId)) {
                self->StartRoutine(self->SavePreviewRoutine(offset, std::move(work), point));
            } else {
                engine::Log::Warning("Daily: the saved work " + *saveId + " cannot be read; the picture shows unpainted");
            }
        }
        self->MarkSlotReady(offset);
    });
    // Voxel pictures with a readable save have returned above, so this is for those without one.
    // Its outcome plays no part in marking the slot ready.
    if (picture.Is3D) services.CacheImageAsset3D(picture);
}

void GetNameScript::ShowIconPicture(int offset, std::shared_ptr<engine::Texture2D> texture) {
    std::optional<Slot> slot = SlotOf(offset);
    if (!slot || !slot->icon || !texture) return;
    slot->icon->SetSprite(engine::Sprite::Create(std::move(texture)));
    slot->icon->SetEnabled(true);
}

// The parameters are taken by value, so the coroutine itself keeps the work alive over the frame
// it waits.
engine::Routine GetNameScript::SavePreviewRoutine(int offset, std::shared_ptr<ISavedWorkData> work, bool point) {
    co_await engine::NextFrame{};
    std::shared_ptr<engine::Texture2D> texture = work ? preview::DecodeProgress(work->Preview(), point) : nullptr;
    if (!texture) {
        engine::Log::Warning("Daily: the saved work's preview does not decode; the icon stays as it is");
        co_return;
    }
    ShowIconPicture(offset, std::move(texture));
}

// Ends a download, and also runs again for a day already marked when ShowSlot reloads its icon;
// the flags then simply receive the same values.
void GetNameScript::MarkSlotReady(int offset) {
    std::optional<Slot> slot = SlotOf(offset);
    if (!slot) return;
    SetButtonText(slot->button, "Play " + DateLabel(engine::Time::UtcNow(), offset));
    *slot->exists = true;
    bIsImageFetched = true;
    preview::SetActive(dlSpinner, false);
    // Stored under the identity and not the offset, so when this picture becomes yesterday's, its
    // slot still offers Play.
    StoredSettingsWrapper::SetBool(DownloadedKey(*slot->identity), true);
    // The menu is told after the flag is stored, because GetTodayArt leaves the tile alone without
    // it.
    if (offset == 0) {
        if (MainMenu* menu = MainMenu::Instance) menu->RefreshTodayArt();
    }
}

void GetNameScript::PressShowLeaderboardButton() {
    LibraryServices::Current().PlayClick();
    if (LeaderboardScript* leaderboard = leaderBoardScript.Get()) leaderboard->ShowLeaderboards();
}

void GetNameScript::PressCloseButton() {
    // All four buttons become pressable again, but only the three day labels are turned white. The
    // countdown is not stopped here.
    for (engine::ui::Button* button :
         {todayButton.Get(), yesterdayButton.Get(), ereyesterdayButton.Get(), leaderboardButton.Get()}) {
        if (button) button->SetInteractable(true);
    }
    for (engine::ui::Button* button : {todayButton.Get(), yesterdayButton.Get(), ereyesterdayButton.Get()}) {
        if (!button) continue;
        if (auto* label = button->gameObject().GetComponentInChildren<engine::ui::Text>(true)) {
            label->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        }
    }
    LibraryServices::Current().PlayClick();
}

// --- the countdown and the menu's tile ---------------------------------------------

engine::Routine GetNameScript::CountdownRoutine() {
    // Updates before the first wait, so the text is right as soon as Init starts the routine. The
    // loop has no exit of its own; Init stops it through m_countdown.
    for (;;) {
        DailyRolloverCountdown();
        co_await engine::WaitForSeconds(kCountdownSeconds);
    }
}

// Refreshes the text only. When midnight passes, the slots and stored records stay on the old day
// until Init runs again.
void GetNameScript::DailyRolloverCountdown() {
    // One reading of the clock serves both the log and the label, so they cannot fall on different
    // sides of midnight.
    const DateTime utc = engine::Time::UtcNow();
    const DateTime now = DailyMoment(utc, 0);
    const DateTime next(now.Date().Ticks() + DateTime::kTicksPerDay);
    engine::Log::Info("UTC Now today (PST) : " + now.ToStoredText());
    engine::Log::Info("UTC Rollover midnight 24 hrs early (PST) : " + now.Date().ToStoredText());
    engine::Log::Info("UTC Rollover midnight (PST) : " + next.ToStoredText());
    const std::string text = RolloverText(utc);
    // The last five characters are the hours and minutes: hours stay below 24 and minutes below
    // 60, so each takes exactly two digits.
    engine::Log::Info("Time until roll over " + text.substr(text.size() - 5));
    if (engine::ui::Text* rollover = rolloverTimeText.Get()) rollover->SetText(text);
}

// The daily click is turned on only once the tile has its picture; while the catalog is awaited,
// and after every early return, it stays off. The day's name is worked out afresh, so Init need
// not have run.
void GetNameScript::GetTodayArt(ImagePreview* tile, engine::Material*) {
    NewLibraryWindow::UpdateDailyClick(false);
    const std::string identity = GetDailyIdentity(0);
    if (!tile || !StoredSettingsWrapper::GetBool(DownloadedKey(identity))) return;
    engine::Ref<ImagePreview> ref(tile);
    LibraryServices::Current().GetImages(false, Once([ref, identity](const ImagesInfo& catalog) {
        ImagePreview* target = ref.Get();
        if (!target) return;
        std::optional<ImageInfo> picture = DailyPicture(catalog, identity);
        if (!picture) return;
        target->Init(*picture);
        target->LoadIcon();
        NewLibraryWindow::UpdateDailyClick(true);
    }));
}

}  // namespace tesselka
