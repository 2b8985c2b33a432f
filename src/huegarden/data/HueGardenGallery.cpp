/*
 * Saves PNG bytes as a new file in the device gallery, with a Java helper object supplying the
 * folder and the refresh. SavePng runs the whole chain: ask for the gallery folder, make the
 * subfolder, pick an unused name, write, then refresh. A step that fails ends the save with an
 * empty result. The helper object is created anew for each plug-in request, so no state lives
 * between calls.
 */
#include "src/huegarden/data/HueGardenGallery.h"

#include <memory>

#include "engine/host/CallbackProxy.h"
#include "engine/host/ClassRef.h"
#include "engine/host/HostRegistry.h"
#include "engine/host/ObjectRef.h"
#include "engine/log/Log.h"
#include "engine/storage/Files.h"

namespace huegarden {
namespace {

// The plug-in's object, given the current activity; empty when either is missing.
engine::host::ObjectRef UtilsObject() {
    engine::host::NativeHandle activity = engine::host::HostRegistry::CurrentActivity();
    // The object is of use only with a context, so without an activity it is not created at all.
    if (!activity) return engine::host::ObjectRef(nullptr);
    auto utils = engine::host::ClassRef(HueGardenGallery::kUtilsClass).CallStatic<engine::host::NativeHandle>("CreateInstance");
    engine::host::ObjectRef object(utils.value_or(nullptr));
    // An object leaves this function only after setContext has succeeded; callers therefore test
    // the reference alone and need no second check for the context.
    if (object && !object.CallVoid("setContext", activity)) return engine::host::ObjectRef(nullptr);
    return object;
}

}  // namespace

std::string HueGardenGallery::FileName(const engine::DateTime& local) {
    return std::to_string(local.Year()) + std::to_string(local.Month()) + std::to_string(local.Day()) + "_" +
           std::to_string(local.Hour()) + std::to_string(local.Minute()) + std::to_string(local.Second()) + ".png";
}

std::optional<std::filesystem::path> HueGardenGallery::FreePath(const std::filesystem::path& folder,
                                                                const engine::DateTime& local) {
    const std::string name = FileName(local);
    // Cuts the 4 characters of ".png" so that a number can go before the extension:
    // "202612_345.png" becomes "202612_345", and try 1 gives "202612_345_1.png".
    const std::string stem = name.substr(0, name.size() - 4);
    for (int n = 0; n < kMaxNameTries; ++n) {
        const std::filesystem::path path = folder / (n == 0 ? name : stem + "_" + std::to_string(n) + ".png");
        std::error_code error;
        // exists also answers false when the check itself fails, so a name counts as free only if
        // the error code is clear too. Otherwise the next number is tried.
        if (!std::filesystem::exists(path, error) && !error) return path;
    }
    engine::Log::Error("HueGardenGallery: no free name for " + name + " in " + folder.string());
    return std::nullopt;
}

std::string HueGardenGallery::ReturnGalleryFolder() {
    engine::host::ObjectRef utils = UtilsObject();
    if (!utils) {
        engine::Log::Error("HueGardenGallery: the utility plug-in cannot be reached");
        return {};
    }
    // A failed call and an empty answer both end up as empty text, which leaves callers one case
    // to test.
    std::string folder = utils.Call<std::string>("returnGalleryFolder").value_or(std::string());
    if (folder.empty()) engine::Log::Error("HueGardenGallery: the utility plug-in reports no gallery folder");
    return folder;
}

bool HueGardenGallery::RefreshGalleryFolder(const std::string& path) {
    engine::host::ObjectRef utils = UtilsObject();
    if (!utils) {
        engine::Log::Error("HueGardenGallery: no gallery refresh of " + path);
        return false;
    }
    // The plug-in wants the activity's UI thread.
    auto runnable = std::make_shared<engine::host::CallbackProxy>("java.lang.Runnable");
    // The object and the path are captured by value because the UI thread may run this after the
    // method has returned, when references to its locals would dangle.
    runnable->On("run", [utils, path](const engine::host::Args&) { utils.CallVoid("RefreshGallery", path); });
    // True means that the request was handed over. The result of RefreshGallery itself is not seen
    // here.
    return engine::host::ObjectRef(engine::host::HostRegistry::CurrentActivity()).CallVoid("runOnUiThread", runnable);
}

std::optional<std::filesystem::path> HueGardenGallery::SavePng(std::span<const std::uint8_t> png,
                                                               const engine::DateTime& local) {
    if (png.empty()) {
        engine::Log::Error("HueGardenGallery: nothing to save");
        return std::nullopt;
    }
    const std::string gallery = ReturnGalleryFolder();
    // No log line is needed here, as ReturnGalleryFolder has already logged why the folder is
    // empty; FreePath does the same for a missing name.
    if (gallery.empty()) return std::nullopt;
    const std::filesystem::path folder = std::filesystem::path(gallery) / kFolderName;
    if (!engine::storage::CreateDirectories(folder)) {
        engine::Log::Error("HueGardenGallery: the folder " + folder.string() + " cannot be made");
        return std::nullopt;
    }
    const auto path = FreePath(folder, local);
    if (!path) return std::nullopt;
    if (!engine::storage::WriteFileAtomic(*path, png)) {
        engine::Log::Error("HueGardenGallery: cannot write " + path->string());
        return std::nullopt;
    }
    // The refresh comes last because it needs the finished file. The file is already on disk here,
    // so an empty result from this line does not mean that nothing was written.
    if (!RefreshGalleryFolder(path->string())) return std::nullopt;
    engine::Log::Info("HueGardenGallery: saved " + path->string());
    return path;
}

}  // namespace huegarden
