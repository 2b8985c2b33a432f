#pragma once
// The runtime-permission plug-in on the desktop, class "engine.host.Permissions"
// (static methods). Its answers come from the settings store, with the same
// key as the activity's "AskForPermission":
//
//   "CheckPermission"   (string name) -> bool   "host.permission.<name>" != 0 (default 1)
//   "RequestPermission" (string name, object callback) -> none
//       in the next frame calls the callback's "OnPermissionResult"
//       (string name, bool allowed) with "host.permission_request.<name>" != 0
//       (default 1: the player allows).
//
// A permission name longer than 200 bytes or holding control characters is
// refused (no such method), so a name cannot make odd settings keys.

#include <string>

#include "engine/host/CallRecorder.h"
#include "engine/host/NativeClass.h"

namespace engine::host {

class DesktopPermissions : public NativeClass, public CallRecorder {
public:
    static constexpr const char* kClassName = "engine.host.Permissions";
    static constexpr const char* kRequestKeyPrefix = "host.permission_request.";

    std::string Name() const override { return kClassName; }
    std::optional<Value> CallStatic(std::string_view method, const Args& args) override;
    std::optional<Value> GetStatic(std::string_view) override { return std::nullopt; }
    NativeHandle New(const Args&) override { return nullptr; }
};

}  // namespace engine::host
