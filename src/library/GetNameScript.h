#pragma once
// The daily picture window's controller. Every day one picture of the
// catalog is the daily picture, a pure function of the date and the
// catalog: the day turns at midnight of UTC-8 (08:00 UTC) and the day's
// identity ("005-2026": day of the year, year) hashed modulo the catalog's
// size picks the picture, so every device with the same catalog shows the
// same picture. The window shows three day slots (today, yesterday, the day
// before), each first downloading then playing its picture, the countdown
// to the next picture, today's personal best and the leaderboard.
//
// A catalog without pictures has no daily picture: a download changes
// nothing, Play opens nothing and the menu's tile stays empty. A stored
// slot record that does not read as "ddd-yyyy-stars" counts as missing.
// Gaps between the stored day and today are counted in calendar days, so
// the turn of a year shifts the records like any other day.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Material.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/DateTime.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "src/core/catalog/ImageInfo.h"
#include "src/core/catalog/ImagesInfo.h"

namespace engine {
class GameObject;
class Texture2D;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace tesselka {

class ImagePreview;
class ISavedWorkData;
class LeaderboardScript;

class GetNameScript : public engine::Component {
public:
    static constexpr const char* kTodayKey = "dailytodaydata";
    static constexpr const char* kYesterdayKey = "dailyyesterdaydata";
    static constexpr const char* kEreyesterdayKey = "dailyereyesterdaydata";
    static constexpr const char* kDownloadedPrefix = "Daily-";
    static constexpr const char* kDataFileKey = "datafile";
    static constexpr const char* kNoData = "nodata";
    static constexpr int kNoStars = 99;
    static constexpr float kCountdownSeconds = 60.0f;

    // The last controller made; none when it is gone.
    static GetNameScript* Instance();

    // Set in the template.
    engine::Ref<engine::ui::Button> todayButton, yesterdayButton, ereyesterdayButton;
    engine::Ref<engine::ui::Image> puzzleReadyTodayImg, puzzleReadyYesterdayImg, puzzleReadyEreyesterdayImg;
    engine::Ref<engine::GameObject> starsParentToday, starsParentYesterday, starsParentEreyesterday;
    engine::Ref<engine::ui::Text> dateNumTodayText, dateNumYesterdayText, dateNumEreyesterdayText;
    engine::Ref<engine::ui::Button> leaderboardButton;
    std::shared_ptr<engine::Material> grayMaterial;
    engine::Ref<engine::GameObject> dlSpinner;
    engine::Ref<engine::ui::Text> rolloverTimeText;
    engine::Ref<engine::ui::Text> bestTimeText;
    engine::Ref<engine::GameObject> bestTimeNewImage;
    engine::Ref<engine::ui::Text> resultText;
    engine::Ref<LeaderboardScript> leaderBoardScript;

    // The three identities, star counts and download states.
    std::string todayFilename, yesterdayFilename, ereyesterdayFilename;
    int todayStars = kNoStars, yesterdayStars = kNoStars, ereyesterdayStars = kNoStars;
    bool bTodayDataExists = false, bYesterdayDataExists = false, bEreyesterdayDataExists = false;
    bool bIsDataFetched = false, bIsImageFetched = false;

    void Awake() override;
    void OnDestroy() override;

    // Fills the window: rotates the stored records, shows the slots, the
    // best time and starts the countdown.
    void Init();

    // The identity of today shifted by offset days (0, -1, -2), on the
    // clock's UTC time.
    static std::string GetDailyIdentity(int offset);
    static std::string DailyIdentityAt(engine::DateTime utcNow, int offset);
    // The picture of the day among count pictures; none for an empty catalog.
    static std::optional<std::size_t> GetIdentifyIndex(std::string_view identity, std::size_t count);
    // The calendar day of an identity (or of a record that starts with
    // one), counted in days from 0001-01-01; none when it does not read.
    static std::optional<std::int64_t> DayNumber(std::string_view identityOrRecord);
    // A stored record "ddd-yyyy-stars" split into its star count; none when
    // it does not read.
    static std::optional<int> RecordStars(std::string_view record);
    // "Jan 05": the short month name and the two-digit day of the UTC-8
    // date shifted by offset days.
    static std::string DateLabel(engine::DateTime utcNow, int offset);
    static std::string RolloverText(engine::DateTime utcNow);
    // "Today's Personal Best Time is MM:SS".
    static std::string BestTimeText(float seconds);

    // Fills the main menu's daily tile with today's picture once it has
    // been downloaded, and makes the tile open it. The material is unused.
    static void GetTodayArt(ImagePreview* tile, engine::Material* material);

    // Bound in the template.
    void PressDownloadorPlay(int offset);
    void PressShowLeaderboardButton();
    void PressCloseButton();
    void DailyRolloverCountdown();

    // Records missing (or unreadable) slots as today's identities "-99".
    void CheckDailyPrefDataExists();
    // Shifts the stored records by the days since the stored today.
    void CalcDailyPrefDateDiff();

private:
    struct Slot {
        engine::ui::Button* button = nullptr;
        engine::ui::Image* icon = nullptr;
        engine::GameObject* stars = nullptr;
        engine::ui::Text* dayText = nullptr;
        std::string* identity = nullptr;
        int* starCount = nullptr;
        bool* exists = nullptr;
        int offset = 0;
    };
    std::optional<Slot> SlotOf(int offset);
    void ShowSlot(Slot slot);
    void LoadDailyPuzzleIcon(int offset, bool grey);
    void OnDailyPicture(int offset, const ImageInfo& picture);
    void ShowIconPicture(int offset, std::shared_ptr<engine::Texture2D> texture);
    void MarkSlotReady(int offset);
    void SetButtonText(engine::ui::Button* button, const std::string& text);
    engine::Routine DownloadRoutine(int offset);
    engine::Routine SavePreviewRoutine(int offset, std::shared_ptr<ISavedWorkData> work, bool point);
    engine::Routine CountdownRoutine();

    engine::RoutineHandle m_countdown;
};

}  // namespace tesselka
