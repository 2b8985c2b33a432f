#pragma once
// The desktop's stand-in for the host platform's device services, the
// native class "engine.host.Device" the games reach by name:
//
//   "Vibrate"             ()            -> none    logged ("Device: vibrate") and counted
//   "GetUniqueIdentifier" ()            -> string  32 hexadecimal digits made once and kept
//                                                  in the settings under "host.device_id"
//   "OpenUrl"             (string url)  -> none    logged ("Device: open URL <url>") and kept;
//                                                  nothing is launched with it
//   "HasPermission"       (string name) -> bool    Settings "host.permission.<name>" != 0 (default 1)
//   "RequestPermission"   (string name) -> none    logged
//
// Any other method or signature does not exist.

#include <memory>
#include <string>
#include <vector>

#include "engine/host/NativeClass.h"

namespace engine {

class DesktopDevice : public host::NativeClass {
public:
    static constexpr const char* kClassName = "engine.host.Device";
    static constexpr const char* kDeviceIdKey = "host.device_id";

    // Registers a new stand-in under kClassName and returns it.
    static std::shared_ptr<DesktopDevice> Register();

    std::string Name() const override { return kClassName; }
    std::optional<host::Value> CallStatic(std::string_view method, const host::Args& args) override;
    std::optional<host::Value> GetStatic(std::string_view field) override { return std::nullopt; }
    host::NativeHandle New(const host::Args& args) override { return nullptr; }

    int VibrationCount() const { return m_vibrations; }
    const std::vector<std::string>& OpenedUrls() const { return m_openedUrls; }

private:
    int m_vibrations = 0;
    std::vector<std::string> m_openedUrls;
};

}  // namespace engine
