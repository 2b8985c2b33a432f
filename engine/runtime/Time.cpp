/*
 * Supplies frame times and clock readings from whichever TimeState is current. The Time functions
 * look that state up on each call, so switching it with SetCurrentTimeState changes what they all
 * report at once. Clock computes real time from a steady start point, or in manual mode returns
 * stored values that change only through Advance and SetUtcNow.
 */
#include "engine/runtime/Time.h"

#include <chrono>

namespace engine {
namespace {

std::int64_t SteadyNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double SystemUnixSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Used while no state has been set, so the Time functions work without a runtime.
detail::TimeState g_fallbackState;
detail::TimeState* g_state = nullptr;

}  // namespace

Clock::Clock() : m_startSteadyNanos(SteadyNanos()) {}

void Clock::SetManual(bool manual) {
    // Repeating the current mode must do nothing: a second switch to manual would overwrite the
    // wall clock set by hand.
    if (manual == m_manual) return;
    if (manual) {
        m_manualRealtime = RealtimeSinceStartup();
        m_manualUnixSeconds = SystemUnixSeconds();
    } else {
        // Back-dates the start so real time carries on from the manual reading: at 5 s the start
        // lies 5e9 ns before now. The wall clock simply returns to system time.
        m_startSteadyNanos = SteadyNanos() - static_cast<std::int64_t>(m_manualRealtime * 1e9);
    }
    m_manual = manual;
}

double Clock::RealtimeSinceStartup() const {
    if (m_manual) return m_manualRealtime;
    return static_cast<double>(SteadyNanos() - m_startSteadyNanos) / 1e9;
}

DateTime Clock::UtcNow() const {
    return DateTime::FromUnixSeconds(m_manual ? m_manualUnixSeconds : SystemUnixSeconds(), DateTimeKind::Utc);
}

DateTime Clock::Now() const { return UtcNow().ToLocalTime(); }

void Clock::Advance(double seconds) {
    // Ignoring steps that are not positive keeps manual real time from running backwards.
    if (!m_manual || seconds <= 0) return;
    m_manualRealtime += seconds;
    m_manualUnixSeconds += seconds;
}

void Clock::SetUtcNow(DateTime utc) {
    if (!m_manual) return;
    m_manualUnixSeconds = utc.ToUnixSeconds();
}

namespace detail {
TimeState& CurrentTimeState() { return g_state ? *g_state : g_fallbackState; }
void SetCurrentTimeState(TimeState* state) { g_state = state; }
}  // namespace detail

float Time::deltaTime() { return detail::CurrentTimeState().deltaTime; }
float Time::unscaledDeltaTime() { return detail::CurrentTimeState().unscaledDeltaTime; }
// A float grows coarse in long sessions: near 100000 s its steps are about 0.008 s. timeAsDouble
// keeps the precision.
float Time::time() { return static_cast<float>(detail::CurrentTimeState().time); }
float Time::unscaledTime() { return static_cast<float>(detail::CurrentTimeState().unscaledTime); }
double Time::timeAsDouble() { return detail::CurrentTimeState().time; }
double Time::unscaledTimeAsDouble() { return detail::CurrentTimeState().unscaledTime; }
float Time::realtimeSinceStartup() { return static_cast<float>(clock().RealtimeSinceStartup()); }
std::int64_t Time::frameCount() { return detail::CurrentTimeState().frameCount; }
float Time::timeScale() { return detail::CurrentTimeState().timeScale; }
void Time::SetTimeScale(float scale) { detail::CurrentTimeState().timeScale = scale < 0 ? 0 : scale; }
int Time::targetFrameRate() { return detail::CurrentTimeState().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { detail::CurrentTimeState().targetFrameRate = fps; }
float Time::maximumDeltaTime() { return detail::CurrentTimeState().maximumDeltaTime; }
Clock& Time::clock() { return detail::CurrentTimeState().clock; }

}  // namespace engine
