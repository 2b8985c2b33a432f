#pragma once
// The Tesselka game's stored settings and counters, one accessor per key.
// Nothing is cached: every accessor goes to the store.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime/DateTime.h"

namespace tesselka {

class AppData {
public:
    // Once per process, at the second start-up step: identifier, session
    // count, migrations, defaults, the daily mark.
    static void Init();
    // Stores today's date under "session_tracked" unless it already holds
    // today or a later day.
    static void CheckSessionEvents();
    // Appends now to the rate-prompt history, keeping the two latest times.
    static void AddNewRateUsView();

    // A flag of the process: false until Init runs.
    static bool Inited();
    static void ResetInitedForTesting();

    static std::string Uid();  // made on first read when absent or empty
    static std::int32_t SessionId();
    static void SetSessionId(std::int32_t value);
    static bool IsOldUser();
    static void SetIsOldUser(bool value);
    static bool VibroEnabled();
    static void SetVibroEnabled(bool value);
    static bool VibroRightEnabled();
    static void SetVibroRightEnabled(bool value);
    static bool VibroWrongEnabled();
    static void SetVibroWrongEnabled(bool value);
    static bool SoundsEnabled();
    static void SetSoundsEnabled(bool value);
    static bool TutorialCompleted();
    static void SetTutorialCompleted(bool value);
    static std::int32_t LassoCount();
    static void SetLassoCount(std::int32_t value);
    static std::int32_t BombCount();
    static void SetBombCount(std::int32_t value);
    static bool BulbMode();
    static void SetBulbMode(bool value);
    static bool LoupeEnabled();
    static void SetLoupeEnabled(bool value);
    static bool SpecPageOpened();
    static void SetSpecPageOpened(bool value);
    static std::vector<std::string> UnlockedImages();
    static void SetUnlockedImages(const std::vector<std::string>& value);
    static std::vector<engine::DateTime> LastRateUsShows();
    static void SetLastRateUsShows(const std::vector<engine::DateTime>& value);
    static std::vector<std::int32_t> LocalNotifications();
    static void SetLocalNotifications(const std::vector<std::int32_t>& value);
    static bool AppRated();
    static void SetAppRated(bool value);
    static engine::DateTime FirstLaunch();  // UTC
    static void SetFirstLaunch(const engine::DateTime& value);
    static std::int32_t SecondsInGame();
    static void SetSecondsInGame(std::int32_t value);
    static bool WeekSecondsTracked();
    static void SetWeekSecondsTracked(bool value);
    static engine::DateTime EndSessionTime();  // local
    static void SetEndSessionTime(const engine::DateTime& value);
    static engine::DateTime LastDayTracked();  // local date
    static void SetLastDayTracked(const engine::DateTime& value);
    static bool UpdateToNew();
    static void SetUpdateToNew(bool value);

    // Keys of earlier versions that nothing reads or writes any more.
    static std::string OneSignalId();
    static void SetOneSignalId(const std::string& value);
    static bool PictureCompleted();
    static void SetPictureCompleted(bool value);
    static std::int32_t PictureCompletedCount();
    static void SetPictureCompletedCount(std::int32_t value);
    static bool LaunchNextDay();
    static void SetLaunchNextDay(bool value);
    static bool LaunchNext2Days();
    static void SetLaunchNext2Days(bool value);
    static std::int32_t IntersCount();
    static void SetIntersCount(std::int32_t value);
};

}  // namespace tesselka
