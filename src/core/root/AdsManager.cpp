/*
 * Sends ad requests to a host plug-in class by method name, after checking that ads are on and the
 * plug-in is there. One process-wide state holds the class reference and those who want to hear of
 * rewarded-video failures. A video request that is not taken goes to them at once, while the other
 * requests are dropped silently. AdsInit picks the requests that suit the active scene.
 */
#include "src/core/root/AdsManager.h"

#include <map>

#include "engine/host/Analytics.h"
#include "engine/host/HostRegistry.h"
#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/Paths.h"
#include "src/core/root/MainManager.h"

namespace tesselka {
namespace {

struct AdsState {
    std::unique_ptr<engine::host::ClassRef> plugin;
    std::string pluginName;
    std::map<int, AdsManager::FailureListener> failureListeners;
    int nextToken = 1;
    AdsManager::HueGardenFailureHandler hueGarden;
};

// Built on first use, so it is ready even for a call made during static initialisation.
AdsState& State() {
    static AdsState state;
    return state;
}

}  // namespace

// Despite its name, this turns true once the first LibraryScene start has passed; being static, it
// holds across scene loads.
bool AdsInit::isFirst = false;

std::string AdsManager::PluginClassName() { return engine::storage::Paths::ApplicationIdentifier() + ".AdsManager"; }

engine::host::ClassRef& AdsManager::CurJc() {
    AdsState& state = State();
    const std::string name = PluginClassName();
    // The reference is rebuilt when the application identifier gives another class name, so
    // callers should fetch it anew and not keep it.
    if (!state.plugin || state.pluginName != name) {
        state.plugin = std::make_unique<engine::host::ClassRef>(name);
        state.pluginName = name;
    }
    return *state.plugin;
}

// The order of the tests matters: the ads-off test (and with it the first
// read of the remote switch) comes first, then whether the host has the
// phone's ads platform at all, then the plug-in lookup.
bool AdsManager::AdsOff() { return MainManager::IsFirstDate() || !PlatformHasAds() || !CurJc().IsAvailable(); }

bool AdsManager::PlatformHasAds() { return engine::host::HostRegistry::AdsPlatformPresent(); }

void AdsManager::ShowSplashActivity() {
    if (AdsOff()) return;
    CurJc().CallStaticVoid("ShowSplashActivity");
}

void AdsManager::LoadingVideo() {
    if (AdsOff()) return;
    CurJc().CallStaticVoid("InitRewardVideo");
}

void AdsManager::InitIntl() {
    if (AdsOff()) return;
    CurJc().CallStaticVoid("InitIntAds");
}

void AdsManager::InitBanner() {
    if (AdsOff()) return;
    CurJc().CallStaticVoid("AddBannerAds");
}

void AdsManager::DestroyAd() {
    // The tests of AdsOff are spelled out here so that the log line falls between them: it appears
    // even on a host without the plug-in.
    if (MainManager::IsFirstDate()) return;
    engine::Log::Info("AdsManager: removing the banner");
    if (!PlatformHasAds() || !CurJc().IsAvailable()) return;
    CurJc().CallStaticVoid("RemoveBannerAds");
}

void AdsManager::ShowIntl(const std::string& msg, bool isTopOnShowNormalInt) {
    if (AdsOff()) return;
    // The event is recorded before the gate below, so it also counts requests that are then
    // dropped.
    engine::host::Analytics::Event("ShowIntlAds", msg);
    MainManager* root = MainManager::Instance();
    if (!root || !root->IsCanShowInterstitial) return;
    // The gate closes before the plug-in is called, and it stays closed whether or not that call
    // succeeds.
    root->IsCanShowInterstitial = false;
    root->InvokeSetCanShowInterstitial();
    CurJc().CallStaticVoid(isTopOnShowNormalInt && root->isTopOnAd ? "ShowInt_Normal" : "ShowInt");
}

// Whenever the plug-in does not take the request (ads off, no ads platform,
// no plug-in, or the plug-in refused it) the requester hears of the failure:
// no answer would ever come otherwise.
void AdsManager::WatchVideo(ShowRewardVideoEventsName purpose) {
    if (!AdsOff() && CurJc().CallStaticVoid("ShowRewardVideo", ToString(purpose))) return;
    ReportRewardVideoFailure(purpose);
}

bool AdsManager::IsRewardVideoLoaded() {
    // The ads-off switch is not asked here, so a true answer does not promise that WatchVideo will
    // be taken.
    if (!CurJc().IsAvailable()) return false;
    return CurJc().CallStatic<bool>("IsRewardVideoLoaded").value_or(false);
}

void AdsManager::ReportRewardVideoFailure(ShowRewardVideoEventsName purpose) {
    AdsState& state = State();
    if (state.hueGarden) state.hueGarden(ToString(purpose));
    // The loop runs over a copy because a listener may add or remove listeners, and erasing the
    // current entry would break the iteration. One removed during the loop is therefore still
    // called this time.
    auto listeners = state.failureListeners;
    for (auto& [token, listener] : listeners) {
        if (listener) listener(purpose);
    }
}

int AdsManager::AddRewardVideoFailureListener(FailureListener listener) {
    // Tokens count up from 1 and are not restarted by ResetForTesting, so an old token cannot
    // remove a newer listener.
    const int token = State().nextToken++;
    State().failureListeners.emplace(token, std::move(listener));
    return token;
}

// An unknown or already removed token does nothing.
void AdsManager::RemoveRewardVideoFailureListener(int token) { State().failureListeners.erase(token); }

void AdsManager::SetHueGardenFailureHandler(HueGardenFailureHandler handler) { State().hueGarden = std::move(handler); }

void AdsManager::ResetForTesting() {
    State().plugin.reset();
    State().failureListeners.clear();
    State().hueGarden = nullptr;
    AdsInit::isFirst = false;
}

void AdsInit::Start() {
    const std::string& scene = engine::Runtime::Current().Scenes().ActiveSceneName();
    if (scene == "LibraryScene") {
        if (!isFirst) {
            AdsManager::LoadingVideo();
            isFirst = true;
        }
        AdsManager::InitIntl();
        AdsManager::LoadingVideo();
        AdsManager::DestroyAd();
    } else if (scene == "2DScene" || scene == "3DScene") {
        AdsManager::InitBanner();
    }
}

}  // namespace tesselka
