/*
 * Keeps a single surviving instance through the static control reference, which Awake claims and
 * OnDestroy releases.
 */
#include "src/library/LevelProgressControl.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/Settings.h"

namespace tesselka {

void LevelProgressControl::Awake() {
    if (control && control.Get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    control = this;
    engine::DontDestroyOnLoad(&gameObject());
    dailyTodayPersonalBest = StoredPersonalBest();
}

void LevelProgressControl::OnDestroy() {
    // A surplus copy is destroyed too, and must not clear the reference to the keeper that stays.
    if (control.Get() == this) control = nullptr;
}

void LevelProgressControl::RecordDailyStart(const std::string& identity) {
    puzzleSrcType = PuzzleSourceType::PUZZLE_DAILY;
    postcardOrigin = engine::Runtime::Current().Scenes().ActiveSceneName();
    puzzleBasename = identity;
}

float LevelProgressControl::StoredPersonalBest() {
    const std::int32_t stored = engine::storage::Settings::GetInt(kPersonalBestKey, 0);
    // A stored 95 gives 95 seconds; 0 or a negative value gives 600.
    return stored <= 0 ? kNoBestSeconds : static_cast<float>(stored);
}

}  // namespace tesselka
