#pragma once
// The host platform's native classes by name, as the games reach them, and
// the current host activity. Classes are registered by the platform layer
// (desktop stand-ins, recording fakes in tests); a lookup of a class that is
// not registered is not remembered, so a class registered later is found at
// its next use. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/host/NativeClass.h"

namespace engine::host {

class HostRegistry {
public:
    using ClassFactory = std::function<std::shared_ptr<NativeClass>()>;

    // Registers a class under a name, replacing an earlier one. The factory
    // runs at the first lookup; the class it makes is kept and handed to
    // every later lookup. A factory that fails (null or an exception) is
    // logged and tried again at the next lookup.
    static void RegisterClass(std::string name, ClassFactory factory);
    // Registers a made class under its Name().
    static void RegisterClass(std::shared_ptr<NativeClass> nativeClass);
    static void UnregisterClass(std::string_view name);
    // The class, or null when none is registered under the name (not logged:
    // the caller knows what the missing class means).
    static std::shared_ptr<NativeClass> FindClass(std::string_view name);

    // The host activity the games call by method name. When none was set,
    // the desktop HostActivity is installed at the first call.
    static NativeHandle CurrentActivity();
    static void SetCurrentActivity(NativeHandle activity);

    // Whether the phone's ads platform is there to serve ads. The desktop has
    // one only while a stand-in for it is installed (DesktopAds::Install): the
    // class given here, for as long as it stays registered under its name.
    // What the device reports as its platform (DeviceInfo) is another matter.
    static void SetAdsPlatform(const std::shared_ptr<NativeClass>& ads);
    static bool AdsPlatformPresent();

    // Changes whenever a class is registered or removed; lets ClassRef keep a
    // found class until the registry changes.
    static std::uint64_t Generation();

    // Forgets every class, the current activity and the ads platform (tests).
    static void Reset();
};

}  // namespace engine::host
