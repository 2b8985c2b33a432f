/*
 * Records each analytics call as a small record, appended as a JSON line to a file and kept in a
 * list in memory. The public methods only shape their arguments into a record and pass it to
 * Record, which does both. They share one state object holding the list, the started flag and the
 * switch for the file.
 */
#include "engine/host/Analytics.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/runtime/Time.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"

namespace engine::host {
namespace {

struct AnalyticsState {
    bool started = false;
    bool fileEnabled = true;
    std::vector<AnalyticsRecord> records;
};

// Built on first use, so a call made while other static objects are still being set up finds it
// ready.
AnalyticsState& State() {
    static AnalyticsState state;
    return state;
}

// The keys are never logged in full: a secret of the build stays out of files.
std::string MaskKey(std::string_view key) {
    // Up to four characters nothing is shown, as the two at each end would reveal the whole key.
    // Longer ones keep their length: "abcdefgh" becomes "ab****gh".
    if (key.size() <= 4) return std::string(key.size(), '*');
    return std::string(key.substr(0, 2)) + std::string(key.size() - 4, '*') + std::string(key.substr(key.size() - 2));
}

void Record(AnalyticsRecord record) {
    AnalyticsState& state = State();
    if (state.fileEnabled) {
        // The ordered variant keeps the fields in the order they are added, so each line begins
        // with its time.
        nlohmann::ordered_json line;
        line["time"] = Time::UtcNow().ToStoredText();
        line["kind"] = record.kind;
        line["name"] = record.name;
        if (!record.value.empty()) line["value"] = record.value;
        if (!record.attributes.empty()) line["attributes"] = record.attributes;
        // Appended without following a link out of the data folder; a
        // refusal or failure is logged there, and the record is still kept.
        const std::filesystem::path folder = storage::Paths::DataFolder();
        // An indent of -1 keeps the record on one line. Invalid UTF-8 is replaced, where the
        // default handler would throw.
        storage::AppendToFileInFolder(folder, folder / "analytics.jsonl",
                                      line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n');
    }
    state.records.push_back(std::move(record));
    // The 10001st record drops the oldest 5000 and leaves 5001, so the costly shift happens only
    // once in 5000 calls.
    if (state.records.size() > 10000) state.records.erase(state.records.begin(), state.records.begin() + 5000);
}

}  // namespace

void Analytics::Start(std::string_view applicationKey, std::string_view channel) {
    State().started = true;
    Record({"start", MaskKey(applicationKey), std::string(channel), {}});
}

bool Analytics::Started() { return State().started; }

void Analytics::SetAutoActivityDuration(bool enabled) { Record({"auto_duration", enabled ? "on" : "off", {}, {}}); }

void Analytics::Event(std::string_view name) { Record({"event", std::string(name), {}, {}}); }

void Analytics::Event(std::string_view name, std::string_view value) {
    Record({"event", std::string(name), std::string(value), {}});
}

void Analytics::Event(std::string_view name, const std::map<std::string, std::string>& attributes) {
    Record({"event", std::string(name), {}, attributes});
}

void Analytics::PageBegin(std::string_view page) { Record({"page_begin", std::string(page), {}, {}}); }
void Analytics::PageEnd(std::string_view page) { Record({"page_end", std::string(page), {}, {}}); }

// Refers to the live list: a later call can move or drop its elements, so copy what must last.
const std::vector<AnalyticsRecord>& Analytics::Records() { return State().records; }

// Leaves the file and its switch as they are.
void Analytics::ClearForTesting() {
    State().records.clear();
    State().started = false;
}

void Analytics::SetFileEnabled(bool enabled) { State().fileEnabled = enabled; }

}  // namespace engine::host
