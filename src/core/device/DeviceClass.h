#pragma once
// The device services of the host platform, reached by class and method
// name: the vibrator, the device's unique identifier, the system's address
// handler and the runtime-permission service. On a phone the platform layer
// registers the class; the desktop application registers a stand-in under
// the same name (engine/app/DesktopDevice).
//
//   "Vibrate"             ()            -> none    the default short vibration
//   "GetUniqueIdentifier" ()            -> string  the device's unique identifier
//   "OpenUrl"             (string url)  -> none    hands the address to the system
//   "HasPermission"       (string name) -> bool    whether the permission is granted
//   "RequestPermission"   (string name) -> none    asks the user, no answer

namespace tesselka::device {

inline constexpr const char* kClassName = "engine.host.Device";
inline constexpr const char* kVibrate = "Vibrate";
inline constexpr const char* kGetUniqueIdentifier = "GetUniqueIdentifier";
inline constexpr const char* kOpenUrl = "OpenUrl";
inline constexpr const char* kHasPermission = "HasPermission";
inline constexpr const char* kRequestPermission = "RequestPermission";

inline constexpr const char* kWriteExternalStorage = "android.permission.WRITE_EXTERNAL_STORAGE";

}  // namespace tesselka::device
