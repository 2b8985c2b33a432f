#pragma once
// Frame time and the wall clock, from one clock. In real mode it follows
// the machine's clocks; in manual mode (tests) it moves only when told to,
// and every frame step advances it by the frame's duration.

#include <cstdint>

#include "engine/runtime/DateTime.h"

namespace engine {

class Clock {
public:
    Clock();

    bool IsManual() const { return m_manual; }
    // Switches to manual mode, starting from the current readings.
    void SetManual(bool manual);

    // Seconds since the clock was made (monotonic).
    double RealtimeSinceStartup() const;
    DateTime UtcNow() const;
    DateTime Now() const;  // local time

    // Manual mode only: moves real time and the wall clock forward.
    void Advance(double seconds);
    // Manual mode only: sets the wall clock; real time is unaffected.
    void SetUtcNow(DateTime utc);

private:
    bool m_manual = false;
    std::int64_t m_startSteadyNanos = 0;
    double m_manualRealtime = 0;
    double m_manualUnixSeconds = 0;
};

// The frame's times, as the runtime publishes them at the start of a frame.
class Time {
public:
    static float deltaTime();          // scaled, seconds
    static float unscaledDeltaTime();  // seconds
    static float time();               // scaled seconds since start
    static float unscaledTime();
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
    static float realtimeSinceStartup();
    static std::int64_t frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);
    // -1: as fast as the display allows.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    // The largest scaled step of a real-time frame (a long stall is not
    // treated as a long frame).
    static float maximumDeltaTime();

    static Clock& clock();
    static DateTime Now() { return clock().Now(); }
    static DateTime UtcNow() { return clock().UtcNow(); }
};

namespace detail {
struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    std::int64_t frameCount = 0;
    float timeScale = 1;
    int targetFrameRate = -1;
    float maximumDeltaTime = 1.0f / 3.0f;
    Clock clock;
};
TimeState& CurrentTimeState();
void SetCurrentTimeState(TimeState* state);
}  // namespace detail

}  // namespace engine
