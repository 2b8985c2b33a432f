/*
 * Saves the contact picture as a JPEG and, on Android, asks the gallery to index it. The target is
 * chosen first, on Android with the help of a Java utility object that is requested anew for each
 * call; when that gives no folder, the data folder is used. A failing step throws, so one handler
 * logs it and SavePicture returns false.
 */
#include "src/library/FeedbackPanel.h"

#include <exception>
#include <filesystem>

#include "engine/codec/Image.h"
#include "engine/host/CallbackProxy.h"
#include "engine/host/ClassRef.h"
#include "engine/host/DeviceInfo.h"
#include "engine/host/HostRegistry.h"
#include "engine/host/ObjectRef.h"
#include "engine/log/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"

namespace tesselka {
namespace {

bool g_androidForTesting = false;

// The test flag can only add Android: clearing it does not hide a real Android device.
bool IsAndroid() { return g_androidForTesting || engine::host::DeviceInfo::IsAndroid(); }

// The utility plug-in's object, given the current activity.
engine::host::ObjectRef UtilsObject() {
    // A call without a result gives a null handle and so an empty object, which both callers test
    // before use.
    auto utils = engine::host::ClassRef(FeedbackPanel::kUtilsClass).CallStatic<engine::host::NativeHandle>("CreateInstance");
    engine::host::ObjectRef object(utils.value_or(nullptr));
    if (object) object.CallVoid("setContext", engine::host::HostRegistry::CurrentActivity());
    return object;
}

}  // namespace

void FeedbackPanel::SetAndroidForTesting(bool android) { g_androidForTesting = android; }

std::string FeedbackPanel::TargetPath() const {
    if (IsAndroid()) {
        const std::string gallery = ReturnGalleryFolder();
        // Without a gallery folder the path falls through to the data folder, on Android too.
        if (!gallery.empty()) return (std::filesystem::path(gallery) / kGalleryFolder / kFileName).string();
    }
    return (engine::storage::Paths::DataFolder() / kFileName).string();
}

bool FeedbackPanel::SavePicture() {
    try {
        if (!texture) throw std::runtime_error("there is no contact picture");
        const std::filesystem::path target = TargetPath();
        // The gallery subfolder may not exist yet, so it is made before the file is written.
        if (!engine::storage::CreateDirectories(target.parent_path())) {
            throw std::runtime_error("the folder " + target.parent_path().string() + " cannot be made");
        }
        const std::vector<std::uint8_t> jpeg = engine::codec::EncodeToJPG(*texture);
        if (jpeg.empty()) throw std::runtime_error("the picture does not encode");
        if (!engine::storage::WriteFileAtomic(target, jpeg)) throw std::runtime_error("cannot write " + target.string());
        if (IsAndroid()) RefreshGalleryFolder(target.string());
        engine::Log::Info("Feedback: the contact picture is saved as " + target.string());
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Feedback: the contact picture is not saved: ") + e.what());
    }
    return false;
}

std::string FeedbackPanel::ReturnGalleryFolder() {
    if (!IsAndroid()) return {};
    engine::host::ObjectRef utils = UtilsObject();
    return utils ? utils.Call<std::string>("returnGalleryFolder").value_or(std::string()) : std::string();
}

void FeedbackPanel::RefreshGalleryFolder(const std::string& path) {
    if (!IsAndroid()) return;
    engine::host::ObjectRef utils = UtilsObject();
    if (!utils) return;
    // The plug-in wants the activity's UI thread.
    auto runnable = std::make_shared<engine::host::CallbackProxy>("java.lang.Runnable");
    // The call may run after this method has returned, so the object and the path are copied into
    // the handler.
    runnable->On("run", [utils, path](const engine::host::Args&) { utils.CallVoid("RefreshGallery", path); });
    engine::host::ObjectRef(engine::host::HostRegistry::CurrentActivity()).CallVoid("runOnUiThread", runnable);
}

}  // namespace tesselka
