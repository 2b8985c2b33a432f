#pragma once
// The remote ads switch: a text file on the ads-switch host whose content
// "0" turns every ad off for the rest of the process. Read at most once per
// process, never when the application identifier contains "mi"; a failed
// or timed-out read leaves the ads on.

#include <functional>
#include <optional>
#include <string>

namespace tesselka {

class RemoteAdsSwitch {
public:
    // Fetches a text with a time limit in seconds; nothing on any failure.
    using Fetcher = std::function<std::optional<std::string>(const std::string& url, double timeoutSeconds)>;

    // True: every ad is off. The first call may block the calling thread
    // for the read (bounded by the time limit).
    static bool IsFirstDate();
    static bool Loaded();

    // Replaces the HTTP read (tests); an empty fetcher restores it.
    static void SetFetcher(Fetcher fetcher);
    // The time limit of the read: TESSELKA_ADS_SWITCH_TIMEOUT seconds, 3 by default.
    static double TimeoutSeconds();
    static void ResetForTesting();
};

}  // namespace tesselka
