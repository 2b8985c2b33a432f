/*
 * Gives typed access to the player's stored settings and prepares them at launch. Each getter and
 * setter goes straight to StoredSettingsWrapper under a fixed key; only the initialised flag lives
 * in memory. Init counts the session and fills in settings that do not exist yet, leaving existing
 * choices alone. Its steps depend on order, because some decisions need the session count before
 * it is raised and others after.
 */
#include "src/core/settings/AppData.h"

#include "engine/codec/Guid.h"
#include "engine/log/Log.h"
#include "engine/runtime/Time.h"
#include "src/core/settings/StoredSettingsWrapper.h"

namespace tesselka {
namespace {

using S = StoredSettingsWrapper;

bool g_inited = false;

// These names identify data already stored on devices. Renaming one makes the old value
// unreachable, and Init would treat that setting as new.
constexpr const char* kUid = "uid";
constexpr const char* kSessionId = "session_id";
constexpr const char* kIsOldUser = "is_old_user";
constexpr const char* kVibro = "vibro";
constexpr const char* kVibroRight = "vibro_right";
constexpr const char* kVibroWrong = "vibro_wrong";
constexpr const char* kSounds = "sounds";
constexpr const char* kTutorial = "tutorial";
constexpr const char* kLassos = "lassos";
constexpr const char* kBombs = "bombs";
constexpr const char* kBulbMode = "bulb_mode";
constexpr const char* kLoupe = "loupe";
constexpr const char* kSpecPage = "spec_page";
constexpr const char* kUnlockedImages = "unlocked_images";
constexpr const char* kLastRateUsShows = "last_rateus_shows";
constexpr const char* kLocalNotifs = "local_notifs";
constexpr const char* kAppRated = "app_rated";
constexpr const char* kFirstLaunch = "first_launch";
constexpr const char* kSecondsCount = "seconds_count";
constexpr const char* kWeekSecTracked = "week_sec_tracked";
constexpr const char* kEndSessionTime = "end_session_time";
constexpr const char* kSessionTracked = "session_tracked";
// Must stay spelled exactly like this, or Init would find no value on existing installations and
// decide it again.
constexpr const char* kUpdateToNew = "udpate_to_new";

}  // namespace

bool AppData::Inited() { return g_inited; }
void AppData::ResetInitedForTesting() { g_inited = false; }

// Meant for one call per launch: the flag is set but not tested here, so a second call would count
// another session.
void AppData::Init() {
    g_inited = true;
    (void)Uid();
    bool migratedOldUser = false;
    if (!S::Exists(kIsOldUser)) {
        // Read before the count is raised below. A stored 7 without the flag means earlier
        // sessions, so an old user; 0 means a new one. The answer is stored and not worked out
        // again.
        const bool oldUser = SessionId() > 0;
        SetIsOldUser(oldUser);
        engine::Log::Info(std::string("IsOldUser: ") + (oldUser ? "True" : "False"));
        migratedOldUser = true;
    }
    SetSessionId(SessionId() + 1);
    // The right key stands for both settings, since they are written together here.
    if (!S::Exists(kVibroRight)) {
        // Splits the single vibration setting in two. If the user flag was decided in this run, an
        // old user's setting goes to "right" and a new user gets both off. If the flag was already
        // stored, "right" is off and "wrong" takes the old setting.
        if (migratedOldUser) {
            SetVibroRightEnabled(IsOldUser() ? VibroEnabled() : false);
            SetVibroWrongEnabled(false);
        } else {
            SetVibroRightEnabled(false);
            SetVibroWrongEnabled(VibroEnabled());
        }
    }
    // From here on a default is written only when the key is missing, so a player's own "off" or a
    // count of 0 survives the next launch.
    if (!S::Exists(kSounds)) SetSoundsEnabled(true);
    if (!S::Exists(kLassos)) SetLassoCount(5);
    if (!S::Exists(kBombs)) SetBombCount(5);
    if (!S::Exists(kBulbMode)) SetBulbMode(true);
    if (!S::Exists(kLoupe)) SetLoupeEnabled(false);
    // True only in the first counted session, so later launches keep the original launch time and
    // the played seconds.
    if (SessionId() == 1) {
        SetFirstLaunch(engine::Time::UtcNow());
        SetSecondsInGame(0);
    }
    // Needs the raised count: a stored 4 has become 5 and gives true, while a first session has 1
    // and gives false. The result is then kept.
    if (!S::Exists(kUpdateToNew)) SetUpdateToNew(SessionId() > 1);
    CheckSessionEvents();
}

void AppData::CheckSessionEvents() {
    const engine::DateTime today = engine::Time::Now().Date();
    // Compares whole days, so a second launch on the same day changes nothing. If the clock was
    // set back, the stored day is later than today and stays.
    if (S::Exists(kSessionTracked) && !(LastDayTracked() < today)) return;
    SetLastDayTracked(today);
}

void AppData::AddNewRateUsView() {
    std::vector<engine::DateTime> shows = LastRateUsShows();
    // Keeps the two newest times: with A and B stored, adding C leaves B and C. The oldest stand
    // first, so they are erased from the front.
    shows.push_back(engine::Time::Now());
    while (shows.size() >= 3) shows.erase(shows.begin());
    SetLastRateUsShows(shows);
}

std::string AppData::Uid() {
    std::string uid = S::GetString(kUid);
    // An empty value counts as missing. The new identifier is saved at once, so later calls return
    // the same one; Init calls this early so that it exists from the first launch.
    if (uid.empty()) {
        uid = engine::codec::NewGuid();
        S::SetString(kUid, uid);
    }
    return uid;
}

std::int32_t AppData::SessionId() { return S::GetInt(kSessionId); }
void AppData::SetSessionId(std::int32_t value) { S::SetInt(kSessionId, value); }
bool AppData::IsOldUser() { return S::GetBool(kIsOldUser); }
void AppData::SetIsOldUser(bool value) { S::SetBool(kIsOldUser, value); }
bool AppData::VibroEnabled() { return S::GetBool(kVibro); }
void AppData::SetVibroEnabled(bool value) { S::SetBool(kVibro, value); }
bool AppData::VibroRightEnabled() { return S::GetBool(kVibroRight); }
void AppData::SetVibroRightEnabled(bool value) { S::SetBool(kVibroRight, value); }
bool AppData::VibroWrongEnabled() { return S::GetBool(kVibroWrong); }
void AppData::SetVibroWrongEnabled(bool value) { S::SetBool(kVibroWrong, value); }
// Counts as on while nothing is stored, matching the default Init writes, so a read before Init
// gives the same answer.
bool AppData::SoundsEnabled() { return !S::Exists(kSounds) || S::GetBool(kSounds); }
void AppData::SetSoundsEnabled(bool value) { S::SetBool(kSounds, value); }
bool AppData::TutorialCompleted() { return S::GetBool(kTutorial); }
void AppData::SetTutorialCompleted(bool value) { S::SetBool(kTutorial, value); }
// The fallback 5 repeats the default in Init; change both together. A stored 0 is returned as 0.
std::int32_t AppData::LassoCount() { return S::Exists(kLassos) ? S::GetInt(kLassos) : 5; }
// Stored without a range check, so callers must keep the count from going below zero.
void AppData::SetLassoCount(std::int32_t value) { S::SetInt(kLassos, value); }
std::int32_t AppData::BombCount() { return S::Exists(kBombs) ? S::GetInt(kBombs) : 5; }
void AppData::SetBombCount(std::int32_t value) { S::SetInt(kBombs, value); }
bool AppData::BulbMode() { return !S::Exists(kBulbMode) || S::GetBool(kBulbMode); }
void AppData::SetBulbMode(bool value) { S::SetBool(kBulbMode, value); }
bool AppData::LoupeEnabled() { return S::GetBool(kLoupe); }
void AppData::SetLoupeEnabled(bool value) { S::SetBool(kLoupe, value); }
bool AppData::SpecPageOpened() { return S::GetBool(kSpecPage); }
void AppData::SetSpecPageOpened(bool value) { S::SetBool(kSpecPage, value); }
std::vector<std::string> AppData::UnlockedImages() { return S::GetStringList(kUnlockedImages); }
// Replaces the whole list. To add a picture, read the list, append and write it back.
void AppData::SetUnlockedImages(const std::vector<std::string>& value) { S::SetStringList(kUnlockedImages, value); }
std::vector<engine::DateTime> AppData::LastRateUsShows() { return S::GetDateTimeList(kLastRateUsShows); }
void AppData::SetLastRateUsShows(const std::vector<engine::DateTime>& value) {
    S::SetDateTimeList(kLastRateUsShows, value);
}
std::vector<std::int32_t> AppData::LocalNotifications() { return S::GetIntList(kLocalNotifs); }
void AppData::SetLocalNotifications(const std::vector<std::int32_t>& value) { S::SetIntList(kLocalNotifs, value); }
bool AppData::AppRated() { return S::GetBool(kAppRated); }
void AppData::SetAppRated(bool value) { S::SetBool(kAppRated, value); }
// Read as UTC because Init stores UtcNow; a writer must pass UTC as well.
engine::DateTime AppData::FirstLaunch() { return S::GetDateTime(kFirstLaunch, engine::DateTimeKind::Utc); }
void AppData::SetFirstLaunch(const engine::DateTime& value) { S::SetDateTime(kFirstLaunch, value); }
std::int32_t AppData::SecondsInGame() { return S::GetInt(kSecondsCount); }
void AppData::SetSecondsInGame(std::int32_t value) { S::SetInt(kSecondsCount, value); }
bool AppData::WeekSecondsTracked() { return S::GetBool(kWeekSecTracked); }
void AppData::SetWeekSecondsTracked(bool value) { S::SetBool(kWeekSecTracked, value); }
engine::DateTime AppData::EndSessionTime() { return S::GetDateTime(kEndSessionTime); }
void AppData::SetEndSessionTime(const engine::DateTime& value) { S::SetDateTime(kEndSessionTime, value); }
// The same key tells CheckSessionEvents, by its existence, whether any day has been tracked.
engine::DateTime AppData::LastDayTracked() { return S::GetDateTime(kSessionTracked); }
void AppData::SetLastDayTracked(const engine::DateTime& value) { S::SetDateTime(kSessionTracked, value); }
bool AppData::UpdateToNew() { return S::GetBool(kUpdateToNew); }
void AppData::SetUpdateToNew(bool value) { S::SetBool(kUpdateToNew, value); }

// From here down the keys are written out in both getter and setter, and the two must stay
// identical.
std::string AppData::OneSignalId() { return S::GetString("onesignal_id"); }
void AppData::SetOneSignalId(const std::string& value) { S::SetString("onesignal_id", value); }
bool AppData::PictureCompleted() { return S::GetBool("picture_done"); }
void AppData::SetPictureCompleted(bool value) { S::SetBool("picture_done", value); }
// Separate from the picture flag above: setting one does not change the other.
std::int32_t AppData::PictureCompletedCount() { return S::GetInt("picture_done_count"); }
void AppData::SetPictureCompletedCount(std::int32_t value) { S::SetInt("picture_done_count", value); }
bool AppData::LaunchNextDay() { return S::GetBool("launch_next_day"); }
void AppData::SetLaunchNextDay(bool value) { S::SetBool("launch_next_day", value); }
bool AppData::LaunchNext2Days() { return S::GetBool("launch_next2_days"); }
void AppData::SetLaunchNext2Days(bool value) { S::SetBool("launch_next2_days", value); }
std::int32_t AppData::IntersCount() { return S::GetInt("inters_count"); }
void AppData::SetIntersCount(std::int32_t value) { S::SetInt("inters_count", value); }

}  // namespace tesselka
