/*
 * Defines the events, a base class that filters them, two back ends and a set of device queries.
 * Callers use the public SendEvent overloads, which are not virtual, so a subclass supplies only
 * the delivery step and cannot skip the filter. The filter is an optional list kept per object,
 * filled by the base Init or by SetPlatformEvents.
 */
#pragma once
// Analytics back ends behind one base: an event from AnalyticsEvents is
// passed on only when the back end handles it.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/Component.h"

namespace tesselka {

// The values are positions in the name table of AnalyticsPlatform.cpp, so they must stay
// consecutive from 0 and in the same order as the names.
enum class AnalyticsEvents {
    Undefined, MainScr_opened, MyWorksScr_opened, PhotosScr_opened, Image_opened, DeleteBtn_tapped, Delete_success,
    Interstitial_showed, InfoScr_opened, RateUs_tapped, MoreAppsBtn_tapped, HelpScr_opened, SupportScr_opened,
    tutorial_opened, tutorial_closed, FiltersScr_opened, FiltersScr_closed, LongTap_activated, ShareScr_opened,
    SaveBtn_tapped, Save_success, ShareBtn_tapped, ShareViaFbBtn_tapped, ShareViaInstagramBtn_tapped, Element_colored,
    coloring_session, Image_continued, Image_Reopened, BackBtn_Tapped, Zoom_done, Image_done,
    gamescreen_booster_grenade, gamescreen_booster_grenade_used, gamescreen_booster_grenade_add,
    gamescreen_booster_magicwand, gamescreen_booster_magicwand_used, gamescreen_booster_magicwand_add, session_1day,
    session_2ndDay, session_nearest2days, picture_completed, picture_completed_1st, picture_completed_2nd,
    picture_completed_3rd, picture_completed_5th, picture_selected, picture_opened, time_total, time_gamescreen,
    previous_users, share_art, fire_avg_impression_7d, fire_avg_time_7d,
};

// The event's name as sent: its enumeration name.
std::string AnalyticsEventName(AnalyticsEvents event);
// Includes Undefined, so a back end with the full list passes that event on too.
std::vector<AnalyticsEvents> AllAnalyticsEvents();

using AnalyticsParameters = std::map<std::string, std::string>;

class AnalyticsPlatform : public engine::Component {
public:
    // Handles every event.
    virtual void Init();
    void SendEvent(AnalyticsEvents event);
    void SendEvent(AnalyticsEvents event, const AnalyticsParameters& parameters);
    // Does nothing.
    void Log(AnalyticsEvents event, const AnalyticsParameters& parameters);

    const std::optional<std::vector<AnalyticsEvents>>& PlatformEvents() const { return m_platformEvents; }
    // Replaces the whole list; an empty optional turns the back end off. A later call to the base
    // Init overwrites it with the full list.
    void SetPlatformEvents(std::optional<std::vector<AnalyticsEvents>> events) { m_platformEvents = std::move(events); }

protected:
    // Reached through SendEvent once the event is accepted, so an implementation need not check
    // the list again.
    virtual void SendEventInternal(AnalyticsEvents event) = 0;
    virtual void SendEventInternal(AnalyticsEvents event, const AnalyticsParameters& parameters) = 0;

private:
    bool Handles(AnalyticsEvents event) const;
    // Empty until Init or SetPlatformEvents fills it, and nothing is sent while it is empty.
    std::optional<std::vector<AnalyticsEvents>> m_platformEvents;
};

// Forwards to the platform's analytics service.
class EngineAnalyticsPlatform : public AnalyticsPlatform {
public:
    // Switches the service on; handles events only once its list is set.
    void Init() override;

protected:
    void SendEventInternal(AnalyticsEvents event) override;
    void SendEventInternal(AnalyticsEvents event, const AnalyticsParameters& parameters) override;
};

// Swallows every event.
class TestAnalyticsPlatform : public AnalyticsPlatform {
public:
    void Init() override { AnalyticsPlatform::Init(); }
    // The number of accepted events since the object was made; Init does not reset it.
    int logged = 0;

protected:
    void SendEventInternal(AnalyticsEvents event) override;
    void SendEventInternal(AnalyticsEvents event, const AnalyticsParameters& parameters) override;
};

// Stateless queries; the overload without arguments feeds the current screen and density into the
// one with three.
class AnalyticsHelper {
public:
    static bool IsTestDevice() { return false; }
    static float ScreenSizeInches(int widthPixels, int heightPixels, float dpi);
    static float ScreenSizeInches();
    static bool IsTablet();
    static bool RuntimePlatformIs(const std::string& platformName);
    static std::string GetPlatform();
};

}  // namespace tesselka
