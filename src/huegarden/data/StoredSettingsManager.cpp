/*
 * Stores small game values as text or integers under fixed or composed keys, and answers questions
 * about days by comparing a stored date with dates::Now(). Counts are kept as "date,count" and
 * receipts as "date,True,value"; ReadCount and ReadReceipt give nothing for a record that does not
 * parse, and the getters above them then use a default. Some getters also write: first-seen dates,
 * props, diamonds and the new-album icon set their key when it is missing. The update, sign-in and
 * puzzle methods read the current state through the matching getter first, then store the new one.
 */
#include "src/huegarden/data/StoredSettingsManager.h"

#include <algorithm>
#include <limits>

#include "engine/log/Log.h"
#include "engine/storage/Settings.h"
#include "src/huegarden/data/HueGardenDates.h"

namespace huegarden {
namespace {

using engine::storage::Settings;

// These strings are the keys in the players' stores. Changing one makes everything saved under the
// old name read as absent.
constexpr const char* kFirstLaunch = "ApplicationFirstLaunchDate";
constexpr const char* kLastClearCache = "LastClearCacheDate";
constexpr const char* kProps = "NumberOfProps";
constexpr const char* kAddProps = "AddPropsCountKey";
constexpr const char* kDiamonds = "NumberOfDiamonds";
constexpr const char* kAddDiamonds = "AddDiamondsCountKey";
constexpr const char* kSignIn = "SignInData";
constexpr const char* kRedDot = "IsDiscoverButtonShowRedDot";

// The prefixes used here end in an underscore, so a theme called "sea" gives "ThemePurchased_sea".
std::string Key(std::string_view prefix, std::string_view name) { return std::string(prefix) + std::string(name); }

// At most 64 characters of the value are logged, so a damaged record cannot flood the log.
void LogUnreadable(const std::string& key, const std::string& value) {
    engine::Log::Warning("StoredSettings: the value of '" + key + "' does not read back ('" + value.substr(0, 64) +
                         "'); taken as absent");
}

}  // namespace

// Built from the short texts only, so two periods whose start and end give the same short texts
// share their flags and receipts.
std::string StoredSettingsManager::ActivityKey(const engine::DateTime& start, const engine::DateTime& end) {
    return dates::ToShortText(start) + "-" + dates::ToShortText(end);
}

// The first call fixes the date; while the stored text reads back, later calls return it and
// ignore `initial`. An unreadable text is logged and then overwritten, so it is reported once.
engine::DateTime StoredSettingsManager::FirstSeenDate(const std::string& key, const engine::DateTime& initial) {
    if (Settings::HasKey(key)) {
        const std::string text = Settings::GetString(key);
        if (auto date = dates::Parse(text)) return *date;
        LogUnreadable(key, text);
    }
    Settings::SetString(key, dates::ToStoredText(initial));
    // What is returned is what a later read gives: the stored form drops
    // fractions of a second.
    return dates::Parse(dates::ToStoredText(initial)).value_or(initial);
}

engine::DateTime StoredSettingsManager::GetApplicationFirstLaunchDate() { return FirstSeenDate(kFirstLaunch, dates::Now()); }

engine::DateTime StoredSettingsManager::GetLastClearCacheDate() {
    // Without a stored date the last clearing counts as one day ago, not as just now.
    return FirstSeenDate(kLastClearCache, dates::Now().AddDays(-1));
}

void StoredSettingsManager::SetLastClearCacheDate(const engine::DateTime& date) {
    Settings::SetString(kLastClearCache, dates::ToStoredText(date));
}

engine::DateTime StoredSettingsManager::GetTextureItemDate(std::string_view pictureName) {
    return FirstSeenDate(Key("TextureItemDate_", pictureName), dates::Now());
}

// Reads "date,count". The split is at the last comma, so the count is whatever follows it, and
// both halves must parse for the record to count.
std::optional<StoredSettingsManager::CountRecord> StoredSettingsManager::ReadCount(const std::string& key) {
    if (!Settings::HasKey(key)) return std::nullopt;
    const std::string text = Settings::GetString(key);
    const std::size_t comma = text.rfind(',');
    if (comma != std::string::npos) {
        auto date = dates::Parse(std::string_view(text).substr(0, comma));
        auto count = dates::ParseInt(std::string_view(text).substr(comma + 1));
        if (date && count) return CountRecord{*date, *count};
    }
    LogUnreadable(key, text);
    return std::nullopt;
}

// Stamps the current time on every write, so setting a count also makes it today's count.
void StoredSettingsManager::WriteCount(const std::string& key, std::int32_t count) {
    Settings::SetString(key, dates::ToStoredText(dates::Now()) + "," + std::to_string(count));
}

// Refills at most once a day and never takes props away: 1 left from yesterday becomes 3, 7 stay
// 7. A record of today is returned as it is, so 0 stays 0 until tomorrow.
std::int32_t StoredSettingsManager::GetNumberOfProps() {
    const auto record = ReadCount(kProps);
    if (record && dates::SameDay(record->date, dates::Now())) return record->count;
    // Absent, or the first read of a new day: refill to the daily minimum.
    const std::int32_t count = record ? std::max(record->count, kDefaultProps) : kDefaultProps;
    // The write puts today's date on the record, which is what stops a second refill on the same
    // day.
    WriteCount(kProps, count);
    return count;
}

void StoredSettingsManager::SetNumberOfProps(std::int32_t count) { WriteCount(kProps, count); }

std::int32_t StoredSettingsManager::UpdateNumberOfProps(std::int32_t delta) {
    // The getter runs first, so a due refill is applied before the change: with 1 left from
    // yesterday and a delta of -1, the result is 3 - 1 = 2.
    const std::int32_t count = dates::SaturatingAdd(GetNumberOfProps(), delta);
    SetNumberOfProps(count);
    return count;
}

// A count from another day reads as 0 but is not rewritten; the old record stays until the next
// set.
std::int32_t StoredSettingsManager::TodaysCount(const std::string& key) {
    const auto record = ReadCount(key);
    if (!record || !dates::SameDay(record->date, dates::Now())) return 0;
    return record->count;
}

std::int32_t StoredSettingsManager::GetAddPropsCount() { return TodaysCount(kAddProps); }
// Replaces the count instead of adding to it, so a caller that counts up passes the value from the
// getter plus one.
void StoredSettingsManager::SetAddPropsCount(std::int32_t count) { WriteCount(kAddProps, count); }
std::int32_t StoredSettingsManager::GetAddDiamondsCount() { return TodaysCount(kAddDiamonds); }
void StoredSettingsManager::SetAddDiamondsCount(std::int32_t count) { WriteCount(kAddDiamonds, count); }

// Diamonds are a bare integer without a date, so unlike props they carry over from day to day
// unchanged.
std::int32_t StoredSettingsManager::GetNumberOfDiamonds() {
    if (!Settings::HasKey(kDiamonds)) {
        Settings::SetInt(kDiamonds, 0);
        return 0;
    }
    // A value of another type (a damaged store) reads as the fallback.
    constexpr std::int32_t kNotAnInt = std::numeric_limits<std::int32_t>::min();
    const std::int32_t value = Settings::GetInt(kDiamonds, kNotAnInt);
    // Reading twice with different fallbacks tells a damaged value from a stored minimum. A stored
    // -2147483648 comes back from both reads and is kept; a value of another type gives
    // -2147483648, then 0, and is reset.
    if (value == kNotAnInt && Settings::GetInt(kDiamonds, 0) != kNotAnInt) {
        LogUnreadable(kDiamonds, Settings::GetString(kDiamonds));
        Settings::SetInt(kDiamonds, 0);
        return 0;
    }
    return value;
}

void StoredSettingsManager::SetNumberOfDiamonds(std::int32_t count) { Settings::SetInt(kDiamonds, count); }

std::int32_t StoredSettingsManager::UpdateNumberOfDiamonds(std::int32_t delta) {
    // The sum stops at the range ends instead of wrapping: 2147483647 plus 1 stays 2147483647.
    const std::int32_t balance = dates::SaturatingAdd(GetNumberOfDiamonds(), delta);
    SetNumberOfDiamonds(balance);
    return balance;
}

// Reads "date,flag,value" with exactly two commas. An empty text counts as absent without a log
// line; anything else that does not parse is logged.
std::optional<StoredSettingsManager::Receipt> StoredSettingsManager::ReadReceipt(const std::string& key) {
    if (!Settings::HasKey(key)) return std::nullopt;
    const std::string text = Settings::GetString(key);
    if (text.empty()) return std::nullopt;
    const std::size_t c1 = text.find(',');
    // When the first comma is missing, c2 becomes npos too, so the one test below covers both.
    const std::size_t c2 = c1 == std::string::npos ? c1 : text.find(',', c1 + 1);
    if (c2 != std::string::npos && text.find(',', c2 + 1) == std::string::npos) {
        auto date = dates::Parse(std::string_view(text).substr(0, c1));
        const std::string flag = text.substr(c1 + 1, c2 - c1 - 1);
        auto value = dates::ParseInt(std::string_view(text).substr(c2 + 1));
        // Only these two spellings of each word are taken; a flag such as "1" makes the whole
        // record unreadable.
        const bool isTrue = flag == "True" || flag == "true";
        const bool isFalse = flag == "False" || flag == "false";
        if (date && value && (isTrue || isFalse)) return Receipt{*date, isTrue, *value};
    }
    LogUnreadable(key, text);
    return std::nullopt;
}

// The flag written is always True, so a False can only come from a record that was not written
// here.
void StoredSettingsManager::WriteReceipt(const std::string& key, std::int32_t value) {
    Settings::SetString(key, dates::ToStoredText(dates::Now()) + ",True," + std::to_string(value));
}

// Gives the raw text without parsing it, so it can return a record that IsSignIn treats as absent.
std::optional<std::string> StoredSettingsManager::GetSignInData() {
    if (!Settings::HasKey(kSignIn)) return std::nullopt;
    return Settings::GetString(kSignIn);
}

// Returns whether today is signed in and sets lastDay to the streak so far, or 0 when there is
// none or it has lapsed. lastDay is set on every path.
bool StoredSettingsManager::IsSignIn(std::int32_t& lastDay) {
    lastDay = 0;
    const auto receipt = ReadReceipt(kSignIn);
    if (!receipt) return false;
    const engine::DateTime now = dates::Now();
    if (dates::SameDay(receipt->date, now)) {
        lastDay = receipt->value;
        return receipt->flag;
    }
    // Whole days since the last sign-in, fractions dropped: the streak holds
    // for 48 hours.
    const double days = now.DaysSince(receipt->date);
    // The cast drops the fraction: 1.9 days give 1 and keep the streak, 2.0 give 2 and end it.
    lastDay = static_cast<std::int64_t>(days) > 1 ? 0 : receipt->value;
    return false;
}

// Stores a streak one longer than IsSignIn reports: 4 from yesterday becomes 5, an absent or
// lapsed one starts at 1. Each call counts a day, so call it only after IsSignIn has returned
// false.
std::int32_t StoredSettingsManager::SignIn() {
    std::int32_t lastDay = 0;
    IsSignIn(lastDay);
    const std::int32_t days = dates::SaturatingAdd(lastDay, 1);
    WriteReceipt(kSignIn, days);
    return days;
}

// Only the presence of the key matters; the stored 1 is never looked at. The other one-time flags
// below work the same way.
bool StoredSettingsManager::GetThemePurchased(std::string_view themeName) {
    return Settings::HasKey(Key("ThemePurchased_", themeName));
}
void StoredSettingsManager::SetThemePurchased(std::string_view themeName) {
    Settings::SetInt(Key("ThemePurchased_", themeName), 1);
}

// True as long as the key is absent, meaning the first completion is still to come; it turns false
// once SetActivityPuzzleFirstDone has run.
bool StoredSettingsManager::IsActivityPuzzleFirstDone(const engine::DateTime& start, const engine::DateTime& end) {
    return !Settings::HasKey(Key("IsActivityPuzzlesFirstDone_", ActivityKey(start, end)));
}
void StoredSettingsManager::SetActivityPuzzleFirstDone(const engine::DateTime& start, const engine::DateTime& end) {
    Settings::SetInt(Key("IsActivityPuzzlesFirstDone_", ActivityKey(start, end)), 1);
}

bool StoredSettingsManager::IsReceivePuzzle(const engine::DateTime& start, const engine::DateTime& end,
                                            std::int32_t& currentIndex) {
    // -1 stands for nothing received yet, so that ReceivePuzzle's first step lands on 0.
    currentIndex = -1;
    const auto receipt = ReadReceipt(Key("ActivityPuzzlesData_", ActivityKey(start, end)));
    if (!receipt) return false;
    currentIndex = receipt->value;
    // Index 3 is the end of the series: from then on the answer is true on any day. Below that, a
    // receipt blocks only its own day, and the index is kept however many days pass.
    if (currentIndex > 2) return true;
    if (dates::SameDay(receipt->date, dates::Now())) return receipt->flag;
    return false;
}

std::int32_t StoredSettingsManager::ReceivePuzzle(const engine::DateTime& start, const engine::DateTime& end) {
    std::int32_t index = -1;
    IsReceivePuzzle(start, end, index);
    // Successive calls give 0, 1, 2, 3 and then stay at 3. The lower bound brings a negative
    // stored index back to 0.
    const std::int32_t next = std::clamp(dates::SaturatingAdd(index, 1), 0, 3);
    WriteReceipt(Key("ActivityPuzzlesData_", ActivityKey(start, end)), next);
    return next;
}

bool StoredSettingsManager::IsReceiveCurrentDateFreeTextureItem(const engine::DateTime& date) {
    return Settings::HasKey(Key("ActivityAlbumData_", dates::ToShortText(date)));
}
void StoredSettingsManager::ReceiveCurrentDateFreeTextureItem(const engine::DateTime& date) {
    Settings::SetInt(Key("ActivityAlbumData_", dates::ToShortText(date)), 1);
}

bool StoredSettingsManager::IsTextureItemFirstDone(std::string_view pictureName) {
    return !Settings::HasKey(Key("IsTextureItemFirstDoneKey_", pictureName));
}
void StoredSettingsManager::SetTextureItemFirstDone(std::string_view pictureName) {
    Settings::SetInt(Key("IsTextureItemFirstDoneKey_", pictureName), 1);
}

// Asking uses up the answer: the first call for an album returns true and sets the key, and every
// later one returns false. Call it once per display and keep the result.
bool StoredSettingsManager::IsAlbumShowNewIcon(std::string_view albumName) {
    const std::string key = Key("IsAlbumShowNewIcon_", albumName);
    if (Settings::HasKey(key)) return false;
    Settings::SetInt(key, 1);
    return true;
}

// Shows the dot unless it was hidden today. A missing or unreadable date shows it too.
bool StoredSettingsManager::IsDiscoverButtonShowRedDot() {
    if (!Settings::HasKey(kRedDot)) return true;
    const std::string text = Settings::GetString(kRedDot);
    auto date = dates::Parse(text);
    if (!date) {
        LogUnreadable(kRedDot, text);
        return true;
    }
    // Short texts are compared because only the short form was stored, so the dot returns when the
    // date changes, not after 24 hours.
    return dates::ToShortText(*date) != dates::ToShortText(dates::Now());
}

// Stores the short form, unlike the other dates here; dates::Parse has to keep accepting it.
void StoredSettingsManager::SetDiscoverButtonHideRedDot() { Settings::SetString(kRedDot, dates::ToShortText(dates::Now())); }

}  // namespace huegarden
