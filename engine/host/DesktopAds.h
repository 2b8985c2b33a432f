#pragma once
// The ads plug-in on the desktop: it shows nothing, records every call, and
// answers a rewarded video after a short wait through the same by-name
// callbacks a phone's plug-in uses. Settings choose the answer:
//
//   "host.ads.reward"            "reward" (default), "fail" or "none"
//   "host.ads.reward_delay"      seconds before the answer (default 1)
//   "host.ads.receiver"          object that receives the callback (default "GlobalControl")
//   "host.ads.receiver.<purpose>" the same for one purpose
//   "host.ads.video_loaded"      answer of "IsRewardVideoLoaded" (default 1)
//
// "reward" calls the method named by the purpose on the receiver; "fail"
// calls "RewardVideoFailsToLoad" with the purpose's name; "none" sends
// nothing. A purpose that is not a plain name is refused: the call fails.
// Installing the stand-in makes HostRegistry::AdsPlatformPresent() true.

#include <memory>
#include <string>
#include <vector>

#include "engine/host/CallRecorder.h"
#include "engine/host/NativeClass.h"

namespace engine::host {

class DesktopAds : public NativeClass {
public:
    explicit DesktopAds(std::string className) : m_className(std::move(className)) {}

    // Registers a stand-in under the class name the games form.
    static std::shared_ptr<DesktopAds> Install(const std::string& className);

    std::string Name() const override { return m_className; }
    std::optional<Value> CallStatic(std::string_view method, const Args& args) override;
    std::optional<Value> GetStatic(std::string_view) override { return std::nullopt; }
    NativeHandle New(const Args&) override { return nullptr; }

    const std::vector<RecordedCall>& Calls() const { return m_calls; }
    std::size_t PendingAnswers() const { return m_pending.size(); }
    // Delivers the answers whose wait is over (called every frame).
    void Poll();

private:
    struct Pending {
        std::string receiver;
        std::string method;
        std::string argument;
        double due;
    };
    std::string m_className;
    std::vector<RecordedCall> m_calls;
    std::vector<Pending> m_pending;
    int m_systemToken = 0;
    const void* m_systemRuntime = nullptr;
};

}  // namespace engine::host
