/*
 * Stands in for the phone's activity by matching a method name together with its exact argument
 * types. Call records the request first, then answers from the settings store, runs a handler or
 * returns nullopt when nothing matches. The record grows until ClearCalls empties it.
 */
#include "engine/host/HostActivity.h"

#include "engine/host/HostRegistry.h"
#include "engine/log/Log.h"
#include "engine/storage/Settings.h"

namespace engine::host {

using storage::Settings;

namespace {

// True only when count, order and types all match; an empty list means the method takes no
// arguments. The size check comes first because the loop indexes args by the list's length.
bool HasArgs(const Args& args, std::initializer_list<ValueType> types) {
    if (args.size() != types.size()) return false;
    std::size_t i = 0;
    for (ValueType type : types) {
        if (args[i++].Type() != type) return false;
    }
    return true;
}

void RunHandler(const std::function<void()>& handler, const char* method) {
    if (handler) {
        // A copy: the handler may replace itself.
        auto run = handler;
        // Runs outside any try block, so an exception from the handler reaches whoever made the
        // call.
        run();
    } else {
        Log::Info(std::string("HostActivity: ") + method + " has no handler on this host");
    }
}

}  // namespace

std::shared_ptr<HostActivity> HostActivity::Install() {
    auto activity = std::make_shared<HostActivity>();
    // The registry shares ownership, so the activity lives on even if the caller drops the
    // returned pointer.
    HostRegistry::SetCurrentActivity(activity);
    return activity;
}

std::size_t HostActivity::CallCount(std::string_view method) const {
    std::size_t count = 0;
    for (const RecordedCall& call : m_calls) {
        // Compares names only, so field reads recorded by Get count as well.
        if (call.name == method) ++count;
    }
    return count;
}

std::optional<Value> HostActivity::Call(std::string_view method, const Args& args) {
    // Recorded before any matching, so calls that end in nullopt are in the list too.
    m_calls.push_back(RecordedCall{CallKind::Call, std::string(method), args});
    if (method == "GetChannel" && HasArgs(args, {})) {
        return Value(Settings::GetString(kChannelKey, kDefaultChannel));
    }
    if (method == "GetMemory" && HasArgs(args, {})) {
        return Value(Settings::GetInt(kMemorySmallKey, 0) != 0);
    }
    if (method == "GoRate" && HasArgs(args, {ValueType::Int32})) {
        Log::Info("HostActivity: GoRate " + args[0].ToString());
        return Value();
    }
    if (method == "DoExit" && HasArgs(args, {})) {
        RunHandler(m_exitHandler, "DoExit");
        return Value();
    }
    if (method == "QuitGame" && HasArgs(args, {})) {
        RunHandler(m_quitHandler, "QuitGame");
        return Value();
    }
    if (method == "AskForPermission" && HasArgs(args, {ValueType::String})) {
        // HasArgs has just checked for a String, which this dereference relies on.
        std::string key = kPermissionKeyPrefix + *args[0].TryGet<std::string>();
        return Value(Settings::GetInt(key, 1) != 0);
    }
    return std::nullopt;
}

std::optional<Value> HostActivity::Get(std::string_view field) {
    m_calls.push_back(RecordedCall{CallKind::Get, std::string(field), {}});
    return std::nullopt;
}

}  // namespace engine::host
