/*
 * Answers permission checks and requests from settings instead of asking the player. A check
 * returns its result directly, while a request returns none and posts its result to the callback.
 * Both validate the permission name first and record the call only once its arguments are
 * accepted. A request writes nothing back, so it does not change what a later check reports.
 */
#include "engine/host/DesktopPermissions.h"

#include "engine/host/HostActivity.h"
#include "engine/host/HostCallbacks.h"
#include "engine/host/ObjectRef.h"
#include "engine/log/Log.h"
#include "engine/storage/Settings.h"

namespace engine::host {
namespace {

const std::string* PermissionName(const Value& value) {
    const std::string* name = value.TryGet<std::string>();
    // The name becomes part of a settings key, so it is limited to 1 to 200 bytes without control
    // characters.
    if (!name || name->empty() || name->size() > 200) return nullptr;
    for (char c : *name) {
        // Without the cast, bytes of 0x80 and above would be negative where char is signed and be
        // refused as control characters.
        if (static_cast<unsigned char>(c) < 0x20) return nullptr;
    }
    return name;
}

}  // namespace

std::optional<Value> DesktopPermissions::CallStatic(std::string_view method, const Args& args) {
    if (method == "CheckPermission" && args.size() == 1) {
        const std::string* name = PermissionName(args[0]);
        if (!name) return std::nullopt;
        Record(CallKind::Call, method, args);
        // A missing key defaults to 1, so a permission is granted unless its setting is 0.
        return Value(storage::Settings::GetInt(HostActivity::kPermissionKeyPrefix + *name, 1) != 0);
    }
    if (method == "RequestPermission" && args.size() == 2) {
        const std::string* name = PermissionName(args[0]);
        const NativeHandle* callback = args[1].TryGet<NativeHandle>();
        if (!name || !(callback || args[1].IsNone())) return std::nullopt;
        Record(CallKind::Call, method, args);
        // Decided now and captured below, so a setting changed before the callback runs does not
        // alter this answer.
        const bool allowed = storage::Settings::GetInt(kRequestKeyPrefix + *name, 1) != 0;
        Log::Info("Permissions: " + *name + (allowed ? " allowed" : " refused"));
        // Both none and a null handle mean no one is waiting; the request is still recorded and
        // logged.
        if (callback && *callback) {
            // Handle and name are copied because the arguments may be gone by the time the posted
            // call runs.
            HostCallbacks::Post([callback = *callback, name = *name, allowed] {
                ObjectRef(callback).CallVoid("OnPermissionResult", name, allowed);
            });
        }
        return Value();
    }
    return std::nullopt;
}

}  // namespace engine::host
