/*
 * Answers device calls by matching method name and argument list together, keeping vibrations and
 * opened URLs in the object but the device id and permissions in Settings.
 */
#include "engine/app/DesktopDevice.h"

#include <random>

#include "engine/host/HostActivity.h"
#include "engine/host/HostRegistry.h"
#include "engine/log/Log.h"
#include "engine/storage/Settings.h"

namespace engine {
namespace {

// Branches check this first, so their unchecked dereference of TryGet<std::string>() has a string
// to point at.
bool OneString(const host::Args& args) { return args.size() == 1 && args[0].Type() == host::ValueType::String; }

std::string NewDeviceId() {
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id;
    // Both bounds of the distribution are inclusive, so 0 to 15 covers the 16 digits; a draw of 10
    // appends 'a'.
    for (int i = 0; i < 32; ++i) id += "0123456789abcdef"[digit(device)];
    return id;
}

}  // namespace

std::shared_ptr<DesktopDevice> DesktopDevice::Register() {
    auto device = std::make_shared<DesktopDevice>();
    host::HostRegistry::RegisterClass(device);
    return device;
}

std::optional<host::Value> DesktopDevice::CallStatic(std::string_view method, const host::Args& args) {
    using storage::Settings;
    if (method == "Vibrate" && args.empty()) {
        ++m_vibrations;
        Log::Info("Device: vibrate");
        return host::Value();
    }
    if (method == "GetUniqueIdentifier" && args.empty()) {
        std::string id = Settings::GetString(kDeviceIdKey);
        // An empty result counts as no id yet; storing the new one makes later calls return the
        // same id.
        if (id.empty()) {
            id = NewDeviceId();
            Settings::SetString(kDeviceIdKey, id);
        }
        return host::Value(id);
    }
    if (method == "OpenUrl" && OneString(args)) {
        const std::string& url = *args[0].TryGet<std::string>();
        m_openedUrls.push_back(url);
        Log::Info("Device: open URL " + url);
        return host::Value();
    }
    if (method == "HasPermission" && OneString(args)) {
        const std::string key = host::HostActivity::kPermissionKeyPrefix + *args[0].TryGet<std::string>();
        // With no stored value the default 1 grants the permission; a stored 0 denies it.
        return host::Value(Settings::GetInt(key, 1) != 0);
    }
    // Changes no setting, so HasPermission answers the same afterwards.
    if (method == "RequestPermission" && OneString(args)) {
        Log::Info("Device: permission requested: " + *args[0].TryGet<std::string>());
        return host::Value();
    }
    // Differs from the empty host::Value() above, which means the method ran and returned nothing.
    return std::nullopt;
}

}  // namespace engine
