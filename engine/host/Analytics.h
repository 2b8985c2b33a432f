#pragma once
// The analytics service. On the desktop every call is written as one JSON
// line to "analytics.jsonl" in the data folder (appended; the file is a log,
// not replaced data), and kept in memory for tests.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine::host {

struct AnalyticsRecord {
    std::string kind;  // "start", "event", "page_begin", "page_end", "auto_duration"
    std::string name;
    std::string value;
    std::map<std::string, std::string> attributes;
};

class Analytics {
public:
    static void Start(std::string_view applicationKey, std::string_view channel);
    static bool Started();
    static void SetAutoActivityDuration(bool enabled);
    static void Event(std::string_view name);
    static void Event(std::string_view name, std::string_view value);
    static void Event(std::string_view name, const std::map<std::string, std::string>& attributes);
    static void PageBegin(std::string_view page);
    static void PageEnd(std::string_view page);

    static const std::vector<AnalyticsRecord>& Records();
    static void ClearForTesting();
    // Tests can keep the file out of the way.
    static void SetFileEnabled(bool enabled);
};

}  // namespace engine::host
