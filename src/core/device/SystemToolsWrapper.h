#pragma once
// What the device and the host activity offer the game: leaving through the
// host, the storage-write permission, the device identifier and the system
// language.

#include <string>

#include "engine/host/DeviceInfo.h"
#include "engine/runtime/DateTime.h"

namespace tesselka {

class SystemToolsWrapper {
public:
    // Calls the host activity's "DoExit" (no arguments), which sends the
    // application to the background. False (logged) when the call failed:
    // no activity, or one without "DoExit".
    static bool Minimize();
    // Whether writing external storage is permitted (runtime-permission service).
    static bool CheckWritePermission();
    // Asks the user for that permission; no answer comes back.
    static void RequestWritePermission();
    // The device's unique identifier as the platform reports it; empty
    // (logged) when the platform cannot say. The three give the same text.
    static std::string GetUid();
    static std::string GetInstanceId() { return GetUid(); }
    static std::string GetAndroidId() { return GetUid(); }
    // The current local date and time.
    static engine::DateTime GetInstallDate();
    // "zh-Hans" when the system language is Chinese or Chinese Simplified,
    // "en-US" otherwise.
    static std::string GetLocale();
    static void TestCrash() {}
};

// The locale code of the device: "zh-Hans" for Chinese and Simplified
// Chinese, "en-US" otherwise.
std::string LocaleForLanguage(engine::host::SystemLanguage language);

}  // namespace tesselka
