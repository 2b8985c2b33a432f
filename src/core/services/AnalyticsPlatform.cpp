/*
 * Filters analytics events, turns them into names and passes them to a back end, and classifies
 * the device by screen size and platform. SendEvent asks Handles first and then calls the
 * subclass's SendEventInternal, so an event outside the list goes no further. The engine back end
 * sends the name on to the host service; the test one only counts. Init or SetPlatformEvents has
 * to supply the list before any event gets through.
 */
#include "src/core/services/AnalyticsPlatform.h"

#include <algorithm>
#include <cmath>

#include "engine/host/Analytics.h"
#include "engine/host/DeviceInfo.h"
#include "engine/runtime/Screen.h"

namespace tesselka {
namespace {

// Indexed by the value of AnalyticsEvents, so the order must match the enumeration exactly. A new
// event needs an entry at the same position in both, or the later names shift.
constexpr const char* kEventNames[] = {
    "Undefined", "MainScr_opened", "MyWorksScr_opened", "PhotosScr_opened", "Image_opened", "DeleteBtn_tapped",
    "Delete_success", "Interstitial_showed", "InfoScr_opened", "RateUs_tapped", "MoreAppsBtn_tapped",
    "HelpScr_opened", "SupportScr_opened", "tutorial_opened", "tutorial_closed", "FiltersScr_opened",
    "FiltersScr_closed", "LongTap_activated", "ShareScr_opened", "SaveBtn_tapped", "Save_success", "ShareBtn_tapped",
    "ShareViaFbBtn_tapped", "ShareViaInstagramBtn_tapped", "Element_colored", "coloring_session", "Image_continued",
    "Image_Reopened", "BackBtn_Tapped", "Zoom_done", "Image_done", "gamescreen_booster_grenade",
    "gamescreen_booster_grenade_used", "gamescreen_booster_grenade_add", "gamescreen_booster_magicwand",
    "gamescreen_booster_magicwand_used", "gamescreen_booster_magicwand_add", "session_1day", "session_2ndDay",
    "session_nearest2days", "picture_completed", "picture_completed_1st", "picture_completed_2nd",
    "picture_completed_3rd", "picture_completed_5th", "picture_selected", "picture_opened", "time_total",
    "time_gamescreen", "previous_users", "share_art", "fire_avg_impression_7d", "fire_avg_time_7d",
};
constexpr int kEventCount = static_cast<int>(sizeof(kEventNames) / sizeof(kEventNames[0]));

}  // namespace

// A value outside the table yields its number as text, for example "53" for the first value past
// the end, so the lookup never reads beyond the array.
std::string AnalyticsEventName(AnalyticsEvents event) {
    const int index = static_cast<int>(event);
    return index >= 0 && index < kEventCount ? kEventNames[index] : std::to_string(index);
}

// Relies on the enumeration running from 0 without gaps; the table's length decides where it
// stops.
std::vector<AnalyticsEvents> AllAnalyticsEvents() {
    std::vector<AnalyticsEvents> all;
    for (int i = 0; i < kEventCount; ++i) all.push_back(static_cast<AnalyticsEvents>(i));
    return all;
}

void AnalyticsPlatform::Init() { m_platformEvents = AllAnalyticsEvents(); }

// A list that was never set and an empty list both refuse every event.
bool AnalyticsPlatform::Handles(AnalyticsEvents event) const {
    return m_platformEvents && std::find(m_platformEvents->begin(), m_platformEvents->end(), event) != m_platformEvents->end();
}

void AnalyticsPlatform::SendEvent(AnalyticsEvents event) {
    if (Handles(event)) SendEventInternal(event);
}

void AnalyticsPlatform::SendEvent(AnalyticsEvents event, const AnalyticsParameters& parameters) {
    if (Handles(event)) SendEventInternal(event, parameters);
}

void AnalyticsPlatform::Log(AnalyticsEvents, const AnalyticsParameters&) {}

// Does not call the base Init, so the event list stays as it is. The check keeps a second Init
// from starting a running service again.
void EngineAnalyticsPlatform::Init() {
    if (!engine::host::Analytics::Started()) engine::host::Analytics::Start("", "");
}

void EngineAnalyticsPlatform::SendEventInternal(AnalyticsEvents event) {
    engine::host::Analytics::Event(AnalyticsEventName(event));
}

void EngineAnalyticsPlatform::SendEventInternal(AnalyticsEvents event, const AnalyticsParameters& parameters) {
    engine::host::Analytics::Event(AnalyticsEventName(event), parameters);
}

// Counts only events that passed the filter, since SendEvent calls this after Handles.
void TestAnalyticsPlatform::SendEventInternal(AnalyticsEvents event) {
    ++logged;
    Log(event, {});
}

void TestAnalyticsPlatform::SendEventInternal(AnalyticsEvents event, const AnalyticsParameters& parameters) {
    ++logged;
    Log(event, parameters);
}

// The diagonal by Pythagoras: 1200 x 1600 pixels at 200 dpi is 6 by 8 inches, which gives 10. An
// unknown density (0 or less) gives 0 instead of a division by zero.
float AnalyticsHelper::ScreenSizeInches(int widthPixels, int heightPixels, float dpi) {
    if (dpi <= 0) return 0;
    const float w = static_cast<float>(widthPixels) / dpi;
    const float h = static_cast<float>(heightPixels) / dpi;
    return std::sqrt(w * w + h * h);
}

float AnalyticsHelper::ScreenSizeInches() {
    return ScreenSizeInches(engine::Screen::Width(), engine::Screen::Height(), engine::host::DeviceInfo::Dpi());
}

// A diagonal of exactly 6 inches is not a tablet, and neither is a screen without a usable
// density, whose size comes out as 0.
bool AnalyticsHelper::IsTablet() { return ScreenSizeInches() > 6.0f; }

// True for "LinuxPlayer" alone, compared with case; the other listed names and unknown ones give
// false. The device is not asked.
bool AnalyticsHelper::RuntimePlatformIs(const std::string& platformName) {
    static const char* known[] = {"Android", "IPhonePlayer", "LinuxPlayer", "WindowsPlayer", "OSXPlayer", "WebGLPlayer"};
    const bool isKnown = std::any_of(std::begin(known), std::end(known), [&](const char* n) { return platformName == n; });
    return isKnown && platformName == "LinuxPlayer";
}

// Screen size matters only on Android; a large screen elsewhere still answers "PC_CLIENT".
std::string AnalyticsHelper::GetPlatform() {
    if (engine::host::DeviceInfo::IsAndroid()) return IsTablet() ? "ANDROID_TABLET" : "ANDROID_MOBILE";
    return "PC_CLIENT";
}

}  // namespace tesselka
