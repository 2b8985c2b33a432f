/*
 * Stands in for an ads plug-in by recording calls and queueing delayed answers. CallStatic turns a
 * rewarded-video request into a Pending entry, with receiver, method and due time fixed from the
 * settings at that moment, and hooks Poll into the current runtime's input phase. Poll later sends
 * each due answer as a message to the named receiver.
 */
#include "engine/host/DesktopAds.h"

#include <cctype>

#include "engine/host/HostRegistry.h"
#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/Settings.h"

namespace engine::host {
namespace {

// Accepted without effect, and only when called with no arguments; otherwise the call falls
// through to nullopt.
const char* const kVoidMethods[] = {"ShowSplashActivity", "InitRewardVideo", "InitIntAds", "AddBannerAds",
                                    "RemoveBannerAds",    "ShowInt",         "ShowInt_Normal"};

// A purpose name travels back as a method name: only plain identifiers.
bool IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<DesktopAds> DesktopAds::Install(const std::string& className) {
    auto ads = std::make_shared<DesktopAds>(className);
    HostRegistry::RegisterClass(ads);
    // With the stand-in in place the desktop counts as having the phone's
    // ads platform, so the games' ads calls reach it.
    HostRegistry::SetAdsPlatform(ads);
    return ads;
}

std::optional<Value> DesktopAds::CallStatic(std::string_view method, const Args& args) {
    // Recorded before any check, so refused and unknown calls show up in Calls() too.
    m_calls.push_back(RecordedCall{CallKind::Call, std::string(method), args});
    for (const char* name : kVoidMethods) {
        if (method == name && args.empty()) return Value();
    }
    if (method == "IsRewardVideoLoaded" && args.empty()) {
        return Value(storage::Settings::GetInt("host.ads.video_loaded", 1) != 0);
    }
    if (method == "ShowRewardVideo" && args.size() == 1 && args[0].TryGet<std::string>()) {
        const std::string purpose = *args[0].TryGet<std::string>();
        if (!IsPlainName(purpose)) {
            // Refused: no answer will come, so the caller must not count on one.
            Log::Warning("DesktopAds: refusing a rewarded video for purpose '" + purpose + "'");
            return std::nullopt;
        }
        const std::string mode = storage::Settings::GetString("host.ads.reward", "reward");
        if (mode == "none") return Value();
        std::string receiver = storage::Settings::GetString("host.ads.receiver." + purpose);
        if (receiver.empty()) receiver = storage::Settings::GetString("host.ads.receiver", "GlobalControl");
        const float delay = storage::Settings::GetFloat("host.ads.reward_delay", 1.0f);
        // For the purpose "Bonus", a "fail" setting sends RewardVideoFailsToLoad("Bonus"); any
        // other mode reaching this line sends Bonus(""). A negative delay counts as zero.
        Pending answer{receiver, mode == "fail" ? "RewardVideoFailsToLoad" : purpose, mode == "fail" ? purpose : "",
                       Time::unscaledTimeAsDouble() + (delay > 0 ? delay : 0)};
        m_pending.push_back(std::move(answer));
        Runtime* runtime = Runtime::CurrentOrNull();
        // Adds the system once per runtime; a different current runtime gets its own on the next
        // request.
        if (runtime && m_systemRuntime != runtime) {
            m_systemRuntime = runtime;
            // Found through the registry by name, so this relies on the registration done in
            // Install. The weak pointer keeps the runtime's system from holding the object alive.
            std::weak_ptr<NativeClass> self = HostRegistry::FindClass(m_className);
            m_systemToken = runtime->AddSystem(FramePhase::Input, [self] {
                if (auto ads = std::dynamic_pointer_cast<DesktopAds>(self.lock())) ads->Poll();
            });
        }
        return Value();
    }
    return std::nullopt;
}

void DesktopAds::Poll() {
    Runtime* runtime = Runtime::CurrentOrNull();
    // Without a runtime there is nobody to send to, so the answers stay queued.
    if (!runtime || m_pending.empty()) return;
    const double now = Time::unscaledTimeAsDouble();
    std::vector<Pending> due;
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
    // Sent only after the due entries have left m_pending: a receiver may ask for another video,
    // and that push_back would invalidate the iterators of the loop above. Answers due together go
    // out in the order of their requests.
    for (const Pending& answer : due) runtime->SendMessageTo(answer.receiver, answer.method, answer.argument);
}

}  // namespace engine::host
