#pragma once
// The host activity of the desktop with what the share bridges need beyond
// HostActivity's answers:
//
//   "startActivity"      (object intent)   -> none    records the intent; a share
//                                                     keeps its file (below)
//   "getPackageManager"  ()                -> object  the package manager
//   "runOnUiThread"      (object runnable) -> none    calls the runnable's "run" in the next frame
//
// The package manager answers "getLaunchIntentForPackage" (string) with an
// intent for the packages listed in the setting "host.installed_packages"
// (package names, each followed by a line break) and none for the others.
//
// A started share ("android.intent.action.SEND") whose stream extra is a
// "file://" address has that file copied into the folder "Shared" of the
// data folder, under its own file name, so the player can see what would
// have been sent. Nothing is opened.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/DesktopAndroidClasses.h"
#include "engine/host/HostActivity.h"

namespace engine::host {

struct StartedIntent {
    std::string action;
    std::string type;
    std::int32_t flags = 0;
    std::optional<std::string> package;
    std::map<std::string, IntentExtra> extras;
    // The copy of the shared file in the data folder; empty when none was kept.
    std::filesystem::path keptFile;
};

class DesktopActivity : public HostActivity {
public:
    static constexpr const char* kInstalledPackagesKey = "host.installed_packages";
    static constexpr const char* kSharedFolder = "Shared";
    // Shared files larger than this are not copied.
    static constexpr std::uintmax_t kMaxSharedFileBytes = 64ull * 1024 * 1024;

    // Makes a desktop activity and sets it as HostRegistry::CurrentActivity.
    static std::shared_ptr<DesktopActivity> Install();

    std::optional<Value> Call(std::string_view method, const Args& args) override;

    const std::vector<StartedIntent>& StartedIntents() const { return m_started; }
    void ClearStartedIntents() { m_started.clear(); }

    static bool IsPackageInstalled(std::string_view package);

private:
    void StartActivity(const DesktopIntent& intent);
    std::vector<StartedIntent> m_started;
};

}  // namespace engine::host
