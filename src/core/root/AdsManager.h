#pragma once
// The single door, for both games, to the advertising plug-in of the host:
// splash, banners, interstitials and rewarded videos. Every call is a static
// call on the native class named by the application identifier followed by
// ".AdsManager", gated on the remote ads switch and made only where the
// host has the phone's ads platform.

#include <functional>
#include <string>
#include <string_view>

#include "engine/host/ClassRef.h"
#include "engine/runtime/Component.h"
#include "src/core/root/ShowRewardVideoEventsName.h"

namespace tesselka {

class AdsManager {
public:
    // The plug-in class; looked up on first use and again at every use until found.
    static engine::host::ClassRef& CurJc();
    static std::string PluginClassName();

    static void ShowSplashActivity();
    static void LoadingVideo();
    static void InitIntl();
    static void InitBanner();
    static void DestroyAd();
    // At most one interstitial request reaches the plug-in in any 30 seconds.
    static void ShowIntl(const std::string& msg, bool isTopOnShowNormalInt);
    static void WatchVideo(ShowRewardVideoEventsName purpose);
    static bool IsRewardVideoLoaded();

    // Requesters of a rewarded video that cannot be shown learn it here, so
    // no button waits for an answer that never comes. The HueGarden root
    // object, while it exists, also gets the failure by its own entry point.
    using FailureListener = std::function<void(ShowRewardVideoEventsName purpose)>;
    static int AddRewardVideoFailureListener(FailureListener listener);
    static void RemoveRewardVideoFailureListener(int token);

    // The HueGarden root object registers its failure entry point while it
    // lives (the core does not depend on that game).
    using HueGardenFailureHandler = std::function<void(const std::string& purposeName)>;
    static void SetHueGardenFailureHandler(HueGardenFailureHandler handler);

    static void ResetForTesting();

private:
    // Ads off, no ads platform on this host, or no plug-in: nothing is called.
    static bool AdsOff();
    static bool PlatformHasAds();
    static void ReportRewardVideoFailure(ShowRewardVideoEventsName purpose);
};

// Prepares the ads for a Tesselka scene on its first frame.
class AdsInit : public engine::Component {
public:
    void Start() override;
    static bool isFirst;
};

}  // namespace tesselka
