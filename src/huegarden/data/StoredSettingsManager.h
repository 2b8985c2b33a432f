#pragma once
// The HueGarden game's small persistent state in the key-value settings
// store: first-seen dates, hint props and diamonds, today's rewarded-video
// counts, the sign-in streak, bought themes, activity receipts and one-time
// flags. Nothing is cached: every call reads or writes the store.
//
// Dates are stored in the fixed form of HueGardenDates; a stored value that
// does not read back (a damaged record, a form written by an older build)
// counts as absent and is logged. Counts stop at the ends of the 32-bit
// integer range.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/runtime/DateTime.h"
#include "src/huegarden/data/BaseManager.h"

namespace huegarden {

class StoredSettingsManager : public BaseManager {
public:
    using BaseManager::BaseManager;

    static constexpr std::int32_t kDefaultProps = 3;

    engine::DateTime GetApplicationFirstLaunchDate();
    engine::DateTime GetLastClearCacheDate();
    void SetLastClearCacheDate(const engine::DateTime& date);
    engine::DateTime GetTextureItemDate(std::string_view pictureName);

    std::int32_t GetNumberOfProps();
    void SetNumberOfProps(std::int32_t count);
    std::int32_t UpdateNumberOfProps(std::int32_t delta);
    std::int32_t GetAddPropsCount();
    void SetAddPropsCount(std::int32_t count);

    std::int32_t GetNumberOfDiamonds();
    void SetNumberOfDiamonds(std::int32_t count);
    std::int32_t UpdateNumberOfDiamonds(std::int32_t delta);
    std::int32_t GetAddDiamondsCount();
    void SetAddDiamondsCount(std::int32_t count);

    // The stored sign-in record, or nothing.
    std::optional<std::string> GetSignInData();
    bool IsSignIn(std::int32_t& lastDay);
    std::int32_t SignIn();

    bool GetThemePurchased(std::string_view themeName);
    void SetThemePurchased(std::string_view themeName);
    bool IsActivityPuzzleFirstDone(const engine::DateTime& start, const engine::DateTime& end);
    void SetActivityPuzzleFirstDone(const engine::DateTime& start, const engine::DateTime& end);
    bool IsReceivePuzzle(const engine::DateTime& start, const engine::DateTime& end, std::int32_t& currentIndex);
    std::int32_t ReceivePuzzle(const engine::DateTime& start, const engine::DateTime& end);
    bool IsReceiveCurrentDateFreeTextureItem(const engine::DateTime& date);
    void ReceiveCurrentDateFreeTextureItem(const engine::DateTime& date);
    bool IsTextureItemFirstDone(std::string_view pictureName);
    void SetTextureItemFirstDone(std::string_view pictureName);
    bool IsAlbumShowNewIcon(std::string_view albumName);
    bool IsDiscoverButtonShowRedDot();
    void SetDiscoverButtonHideRedDot();

    // "{start short date}-{end short date}", the key part of an activity.
    static std::string ActivityKey(const engine::DateTime& start, const engine::DateTime& end);

private:
    struct CountRecord {
        engine::DateTime date;
        std::int32_t count = 0;
    };
    struct Receipt {
        engine::DateTime date;
        bool flag = false;
        std::int32_t value = 0;
    };
    // A stored date; set to `initial` when absent or unreadable.
    engine::DateTime FirstSeenDate(const std::string& key, const engine::DateTime& initial);
    std::optional<CountRecord> ReadCount(const std::string& key);
    void WriteCount(const std::string& key, std::int32_t count);
    std::optional<Receipt> ReadReceipt(const std::string& key);
    void WriteReceipt(const std::string& key, std::int32_t value);
    std::int32_t TodaysCount(const std::string& key);
};

}  // namespace huegarden
