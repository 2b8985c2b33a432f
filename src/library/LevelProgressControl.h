#pragma once
// The daily picture's keeper of the day's personal best, kept across scene
// loads. The first keeper of the process stays; a later copy (the library
// scene entered again) removes its own object. It also notes which daily
// picture was started last (source, scene, identity), which nothing reads.

#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace tesselka {

class LevelProgressControl : public engine::Component {
public:
    enum class PuzzleSourceType { PUZZLE_NONE = 0, PUZZLE_DAILY = 1 };

    static constexpr const char* kPersonalBestKey = "DailyPersonalBest";
    // The best time when none is stored (0 reads as none): ten minutes.
    static constexpr float kNoBestSeconds = 600.0f;

    // The one keeper; none before the first is made (or once it is gone).
    static inline engine::Ref<LevelProgressControl> control;

    float dailyTodayPersonalBest = kNoBestSeconds;
    int dailyDayOffset = 0;
    std::string puzzleBasename;
    std::string postcardOrigin;
    PuzzleSourceType puzzleSrcType = PuzzleSourceType::PUZZLE_NONE;

    void Awake() override;
    void OnDestroy() override;

    // Notes a daily picture being started from the active scene.
    void RecordDailyStart(const std::string& identity);
    // "DailyPersonalBest" in seconds, 600 when missing or 0.
    static float StoredPersonalBest();
};

}  // namespace tesselka
