#pragma once
// The host activity on the desktop: the object the games call by method name
// for what the phone's activity offers. Its answers come from the settings
// store, so a test or a player can change them; every call is recorded.
//
//   "GetChannel"       ()            -> string  Settings "host.channel", default "desktop"
//   "GetMemory"        ()            -> bool    Settings "host.memory_small" != 0 (default 0)
//   "GoRate"           (int32)       -> none    recorded only
//   "DoExit"           ()            -> none    runs the exit handler (the app minimises its window)
//   "QuitGame"         ()            -> none    runs the quit handler (the app quits)
//   "AskForPermission" (string name) -> bool    Settings "host.permission.<name>" != 0 (default 1)
//
// Any other method, or one of these with other arguments, does not exist
// (nothing is answered, as for a native method of another signature).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/CallRecorder.h"
#include "engine/host/NativeObject.h"

namespace engine::host {

class HostActivity : public NativeObject {
public:
    static constexpr const char* kChannelKey = "host.channel";
    static constexpr const char* kDefaultChannel = "desktop";
    static constexpr const char* kMemorySmallKey = "host.memory_small";
    // Followed by the permission name.
    static constexpr const char* kPermissionKeyPrefix = "host.permission.";

    // Makes a desktop activity and sets it as HostRegistry::CurrentActivity.
    static std::shared_ptr<HostActivity> Install();

    std::string ClassName() const override { return "engine.host.HostActivity"; }
    std::optional<Value> Call(std::string_view method, const Args& args) override;
    // The activity has no fields.
    std::optional<Value> Get(std::string_view field) override;

    // Run by "DoExit" and "QuitGame"; without one the call is only logged.
    void SetExitHandler(std::function<void()> handler) { m_exitHandler = std::move(handler); }
    void SetQuitHandler(std::function<void()> handler) { m_quitHandler = std::move(handler); }

    const std::vector<RecordedCall>& Calls() const { return m_calls; }
    std::size_t CallCount(std::string_view method) const;
    void ClearCalls() { m_calls.clear(); }

private:
    std::function<void()> m_exitHandler;
    std::function<void()> m_quitHandler;
    std::vector<RecordedCall> m_calls;
};

}  // namespace engine::host
