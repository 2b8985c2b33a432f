/*
 * Answers the activity calls that HostActivity leaves unanswered, and records started intents
 * instead of opening anything. Call unpacks the argument and hands an intent to StartActivity,
 * which copies its fields into a StartedIntent, keeps the file of a share through FileOfAddress
 * and KeepSharedFile, and logs the result. The package manager and the installed-package check
 * rest on one setting that is read at each query, so a change to it takes effect at once.
 * Throughout, nullopt means that no such method exists, while an empty Value is a call that worked
 * without a result.
 */
#include "engine/host/DesktopActivity.h"

#include <sstream>
#include <stdexcept>

#include "engine/host/HostCallbacks.h"
#include "engine/host/HostRegistry.h"
#include "engine/host/ObjectRef.h"
#include "engine/log/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Settings.h"

namespace engine::host {
namespace {

namespace fs = std::filesystem;

// Holds no state, so getPackageManager can make a new one for each call. A wrong method name,
// argument count or argument type answers nullopt; a package that is not installed answers a none
// Value, which a caller can tell apart from a missing method.
class DesktopPackageManager : public NativeObject {
public:
    std::string ClassName() const override { return "android.content.pm.PackageManager"; }
    std::optional<Value> Call(std::string_view method, const Args& args) override {
        if (method != "getLaunchIntentForPackage" || args.size() != 1) return std::nullopt;
        const std::string* package = args[0].TryGet<std::string>();
        if (!package) return std::nullopt;
        if (!DesktopActivity::IsPackageInstalled(*package)) return Value();
        auto intent = std::make_shared<DesktopIntent>();
        intent->SetAction(android::kActionMain);
        intent->SetPackage(*package);
        return Value(intent);
    }
    std::optional<Value> Get(std::string_view) override { return std::nullopt; }
};

// The file a "file://" address names; nothing for any other address.
std::optional<fs::path> FileOfAddress(std::string_view address) {
    constexpr std::string_view kScheme = "file://";
    if (address.substr(0, kScheme.size()) != kScheme) return std::nullopt;
    std::string_view path = address.substr(kScheme.size());
    if (path.empty() || path.find('\0') != std::string_view::npos) return std::nullopt;
    return fs::path(std::string(path));
}

// Copies the source into the shared folder and returns the copy's path, or an empty path after any
// failure. Only the last part of the source path is used for the target, so the copy lands
// directly in that folder whatever directories the address names.
fs::path KeepSharedFile(const fs::path& source) {
    const fs::path name = source.filename();
    // A path ending in a slash has an empty filename, and ".." as a name would point the target at
    // the parent of the shared folder.
    if (name.empty() || name == "." || name == "..") {
        Log::Warning("DesktopActivity: the shared address names no file: " + source.string());
        return {};
    }
    std::error_code error;
    if (!fs::is_regular_file(source, error)) {
        Log::Warning("DesktopActivity: the shared file does not exist: " + source.string());
        return {};
    }
    auto bytes = storage::ReadFile(source, DesktopActivity::kMaxSharedFileBytes);
    if (!bytes) {
        Log::Warning("DesktopActivity: the shared file cannot be read: " + source.string());
        return {};
    }
    const fs::path folder = storage::Paths::DataFolder() / DesktopActivity::kSharedFolder;
    if (!storage::CreateDirectories(folder)) {
        Log::Warning("DesktopActivity: cannot make the folder " + folder.string());
        return {};
    }
    const fs::path target = folder / name;
    if (!storage::WriteFileAtomic(target, *bytes)) return {};
    return target;
}

}  // namespace

std::shared_ptr<DesktopActivity> DesktopActivity::Install() {
    auto activity = std::make_shared<DesktopActivity>();
    HostRegistry::SetCurrentActivity(activity);
    return activity;
}

bool DesktopActivity::IsPackageInstalled(std::string_view package) {
    if (package.empty()) return false;
    std::istringstream list(storage::Settings::GetString(kInstalledPackagesKey));
    std::string line;
    while (std::getline(list, line)) {
        // Whole lines are compared, so a listed "com.example.game" does not make "com.example"
        // count as installed.
        if (line == package) return true;
    }
    return false;
}

std::optional<Value> DesktopActivity::Call(std::string_view method, const Args& args) {
    // The base records every call and answers its own methods.
    if (auto answer = HostActivity::Call(method, args)) return answer;
    if (args.size() == 1 && (method == "startActivity" || method == "runOnUiThread")) {
        const NativeHandle* object = args[0].TryGet<NativeHandle>();
        if (!object) return std::nullopt;
        // Thrown, not answered with nullopt: the method exists but was given a null object, and
        // the dereference below needs a real one.
        if (!*object) throw std::invalid_argument(std::string(method) + " with a null object");
        if (method == "runOnUiThread") {
            // The handle is captured by value because the posted function runs after this call has
            // returned, when args may be gone; the copy keeps the runnable alive until then.
            NativeHandle runnable = *object;
            HostCallbacks::Post([runnable] { ObjectRef(runnable).CallVoid("run"); });
            return Value();
        }
        // Only a DesktopIntent has the fields to record; an object of another class is logged, yet
        // the call still counts as done.
        if (auto* intent = dynamic_cast<DesktopIntent*>(object->get())) {
            StartActivity(*intent);
        } else {
            Log::Warning("DesktopActivity: cannot start an intent of class " + (*object)->ClassName());
        }
        return Value();
    }
    if (method == "getPackageManager" && args.empty()) return Value(std::make_shared<DesktopPackageManager>());
    return std::nullopt;
}

void DesktopActivity::StartActivity(const DesktopIntent& intent) {
    // A copy of the fields, so the record does not depend on the intent object afterwards.
    StartedIntent started{intent.Action(), intent.Type(), intent.Flags(), intent.Package(), intent.Extras(), {}};
    if (started.action == android::kActionSend) {
        if (auto stream = started.extras.find(android::kExtraStream); stream != started.extras.end()) {
            if (auto file = FileOfAddress(stream->second.text)) {
                started.keptFile = KeepSharedFile(*file);
            } else {
                // The share is still recorded and logged, with keptFile left empty.
                Log::Warning("DesktopActivity: a shared stream that is no file address is not kept: " +
                             stream->second.text);
            }
        }
        std::string text;
        if (auto found = started.extras.find(android::kExtraText); found != started.extras.end()) text = found->second.text;
        Log::Info("DesktopActivity: share " + started.type + " to " + started.package.value_or("(the player's choice)") +
                  (started.keptFile.empty() ? std::string() : ", file kept at " + started.keptFile.string()) +
                  (text.empty() ? std::string() : ", text: " + text));
    } else {
        Log::Info("DesktopActivity: started " + started.action + " (nothing to do on this host)");
    }
    m_started.push_back(std::move(started));
    // Bounds the history: the 1001st entry drops the oldest 500 and leaves 501. Indexes into
    // StartedIntents() shift when that happens.
    if (m_started.size() > 1000) m_started.erase(m_started.begin(), m_started.begin() + 500);
}

}  // namespace engine::host
