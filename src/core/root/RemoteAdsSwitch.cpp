/*
 * Turns a short text, read through a replaceable fetcher, into one answer that says whether the
 * ads are off. The answer and the fetcher sit in one process-wide state, so a test fetcher must be
 * set before the first IsFirstDate call that reads.
 */
#include "src/core/root/RemoteAdsSwitch.h"

#include <cstdlib>

#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "engine/storage/Paths.h"
#include "src/core/settings/AppPathsConfig.h"

namespace tesselka {
namespace {

struct SwitchState {
    bool loaded = false;
    bool adsOff = false;
    RemoteAdsSwitch::Fetcher fetcher;
};

// The read through the engine's HTTP client; a request that runs out of
// time ends as a failure.
std::optional<std::string> HttpFetch(const std::string& url, double timeoutSeconds) {
    auto request = engine::net::Http::GetBlocking(url, static_cast<float>(timeoutSeconds));
    if (!request || !request->Succeeded()) return std::nullopt;
    return request->Text();
}

SwitchState& State() {
    static SwitchState state{false, false, HttpFetch};
    return state;
}

}  // namespace

double RemoteAdsSwitch::TimeoutSeconds() {
    if (const char* env = std::getenv("TESSELKA_ADS_SWITCH_TIMEOUT")) {
        char* end = nullptr;
        const double value = std::strtod(env, &end);
        // The whole text must be a number: "5s" stops at the s, and "0", "61" or an empty value
        // miss the range, so each gives 3 seconds.
        if (end && *end == '\0' && value > 0 && value <= 60) return value;
    }
    return 3.0;
}

bool RemoteAdsSwitch::Loaded() { return State().loaded; }

bool RemoteAdsSwitch::IsFirstDate() {
    SwitchState& state = State();
    if (state.loaded) return state.adsOff;
    if (engine::storage::Paths::ApplicationIdentifier().find("mi") != std::string::npos) return false;
    // Set before the read, so a failed read is not repeated and later calls return the false still
    // held in adsOff.
    state.loaded = true;
    std::optional<std::string> text;
    if (state.fetcher) text = state.fetcher(AppPathsConfig::AdsSwitchUrl(), TimeoutSeconds());
    if (!text) {
        engine::Log::Warning("Remote ads switch could not be read; the ads stay on");
        return false;
    }
    // The match is exact: a "0" followed by a line break leaves the ads on.
    state.adsOff = *text == "0";
    return state.adsOff;
}

void RemoteAdsSwitch::SetFetcher(Fetcher fetcher) { State().fetcher = fetcher ? std::move(fetcher) : HttpFetch; }

void RemoteAdsSwitch::ResetForTesting() {
    State().loaded = false;
    State().adsOff = false;
}

}  // namespace tesselka
