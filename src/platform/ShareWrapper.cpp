/*
 * Builds Android share intents and save requests through the host's class and object handles. The
 * share methods all end in PlatformShare, which maps the social type to a package, checks that the
 * package can be launched and lets StartShareIntent build and start the intent. Saving is
 * asynchronous: SaveIntoGallery passes the plug-in a callback and turns its answer into one call
 * of the caller's handler. Nothing is kept between calls, so they need no particular order.
 */
#include "src/platform/ShareWrapper.h"

#include <memory>
#include <stdexcept>

#include "engine/codec/Image.h"
#include "engine/host/CallbackProxy.h"
#include "engine/host/ClassRef.h"
#include "engine/host/HostCallbacks.h"
#include "engine/host/HostRegistry.h"
#include "engine/host/ObjectRef.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Settings.h"
#include "src/core/base/DebugLogger.h"

namespace tesselka {
namespace {

using engine::host::Args;
using engine::host::ClassRef;
using engine::host::NativeHandle;
using engine::host::ObjectRef;
using engine::host::Value;

constexpr const char* kIntentClass = "android.content.Intent";
constexpr const char* kUriClass = "android.net.Uri";
constexpr const char* kBitmapFactoryClass = "android.graphics.BitmapFactory";
constexpr const char* kShareType = "image/jpeg";
constexpr const char* kAppTitle = "Tesselka";

// Builds and starts the share intent; false when any step failed (each
// failure is logged by the host layer).
bool StartShareIntent(std::string_view text, const std::optional<std::string>& imagePath,
                      const std::optional<std::string>& package) {
    // The action, extra and flag values are read from the Intent class at run time. A value that
    // cannot be read ends the function before startActivity, so a half-built intent is not sent.
    const ClassRef intentClass(kIntentClass);
    ObjectRef intent(intentClass.New());
    if (!intent) return false;
    auto action = intentClass.GetStatic<std::string>("ACTION_SEND");
    if (!action || !intent.CallVoid("setAction", *action)) return false;
    if (imagePath) {
        auto uri = ClassRef(kUriClass).CallStatic<NativeHandle>("parse", "file://" + *imagePath);
        auto streamExtra = intentClass.GetStatic<std::string>("EXTRA_STREAM");
        // uri is an optional handle: the first test catches a failed call, the second a call that
        // answered null.
        if (!uri || !*uri || !streamExtra || !intent.CallVoid("putExtra", *streamExtra, *uri)) return false;
    }
    auto textExtra = intentClass.GetStatic<std::string>("EXTRA_TEXT");
    if (!textExtra || !intent.CallVoid("putExtra", *textExtra, std::string(text))) return false;
    // A text alone goes out with the picture type too.
    if (!intent.CallVoid("setType", kShareType)) return false;
    auto newTask = intentClass.GetStatic<std::int32_t>("FLAG_ACTIVITY_NEW_TASK");
    if (!newTask || !intent.CallVoid("addFlags", *newTask)) return false;
    // On Android a null package lifts the restriction to one app, so the intent is open to any app
    // that accepts it.
    const bool packageSet = package ? intent.CallVoid("setPackage", *package) : intent.CallVoid("setPackage", nullptr);
    if (!packageSet) return false;
    return ObjectRef(engine::host::HostRegistry::CurrentActivity()).CallVoid("startActivity", intent.Handle());
}

}  // namespace

std::optional<std::string> ShareWrapper::TargetPackage(SocialType socialType) {
    switch (socialType) {
        case SocialType::Facebook: return std::string(kFacebookPackage);
        case SocialType::Instagram: return std::string(kInstagramPackage);
        // Having no package also means having no install check, both in PlatformShare and in
        // CanShare.
        case SocialType::NativeShare: break;
    }
    return std::nullopt;
}

ShareWrapper::ShareStatus ShareWrapper::PlatformShare(NativeShareType, SocialType socialType, std::string_view text,
                                                      const std::optional<std::string>& imagePath) {
    const std::optional<std::string> package = TargetPackage(socialType);
    // Tested first, because an intent bound to a missing package would fail only at startActivity
    // and come back as a plain Failure.
    if (package && !IsAppInstalled(*package)) return ShareStatus::AppNotInstalled;
    std::optional<std::string> image;
    if (imagePath && !imagePath->empty()) image = imagePath;
    if (!StartShareIntent(text, image, package)) {
        DebugLogger::LogError("ShareWrapper: the share intent could not be started");
        return ShareStatus::Failure;
    }
    return ShareStatus::Success;
}

ShareWrapper::ShareStatus ShareWrapper::ShareImage(std::string_view, std::string_view, std::string_view text,
                                                   const std::string& path) {
    // The three image methods differ only in the social type, which decides the package the intent
    // is bound to.
    return PlatformShare(NativeShareType::Image, SocialType::NativeShare, text, path);
}

ShareWrapper::ShareStatus ShareWrapper::ShareImageFb(std::string_view, std::string_view, std::string_view text,
                                                     const std::string& path) {
    return PlatformShare(NativeShareType::Image, SocialType::Facebook, text, path);
}

ShareWrapper::ShareStatus ShareWrapper::ShareImageInstagram(std::string_view, std::string_view, std::string_view text,
                                                            const std::string& path) {
    return PlatformShare(NativeShareType::Image, SocialType::Instagram, text, path);
}

ShareWrapper::ShareStatus ShareWrapper::ShareText(std::string_view, std::string_view, std::string_view text) {
    // PlatformShare ignores the type; it is the nullopt that leaves the picture out.
    return PlatformShare(NativeShareType::Image, SocialType::NativeShare, text, std::nullopt);
}

bool ShareWrapper::CanShare(SocialType socialType) {
    const std::optional<std::string> package = TargetPackage(socialType);
    return !package || IsAppInstalled(*package);
}

bool ShareWrapper::IsAppInstalled(std::string_view package) {
    // Called directly, not through the logging handles, so a failure is
    // reported once, with the native side's own message.
    try {
        NativeHandle activity = engine::host::HostRegistry::CurrentActivity();
        // The throws in this block are caught below, so a broken step ends in one warning and a
        // false result.
        if (!activity) throw std::runtime_error("there is no host activity");
        auto manager = activity->Call("getPackageManager", {});
        const NativeHandle* managerHandle = manager ? manager->TryGet<NativeHandle>() : nullptr;
        if (!managerHandle || !*managerHandle) throw std::runtime_error("the host activity gives no package manager");
        auto launch = (*managerHandle)->Call("getLaunchIntentForPackage", {Value(std::string(package))});
        if (!launch) throw std::runtime_error("the package manager cannot give launch intents");
        // No launch intent is an ordinary answer and is not logged. On Android it also covers an
        // installed package that has nothing to launch.
        if (launch->IsNone()) return false;
        const NativeHandle* launchHandle = launch->TryGet<NativeHandle>();
        if (!launchHandle) throw std::runtime_error("the package manager answered no intent");
        return *launchHandle != nullptr;
    } catch (const std::exception& error) {
        DebugLogger::LogWarning(std::string("exception ") + error.what());
    } catch (...) {
        DebugLogger::LogWarning("exception (unknown)");
    }
    return false;
}

void ShareWrapper::SaveIntoGallery(const std::string& imagePath, const std::string& albumTitle, std::string_view,
                                   SaveHandler handler) {
    // The handler runs once, whatever the plug-in answers how often.
    auto pending = std::make_shared<SaveHandler>(std::move(handler));
    auto answer = [pending](bool ok) {
        // Takes the handler out before running it, so a second answer, even one that arrives
        // during the run, finds nothing to call. A moved-from std::function is in an unspecified
        // state, which is why it is also set to null.
        SaveHandler run = std::move(*pending);
        *pending = nullptr;
        if (run) run(ok);
    };
    auto callback = std::make_shared<engine::host::CallbackProxy>("MediaSaveCallback");
    callback->On("OnMediaSaveResult", [answer](const Args& args) {
        const std::string* error = args.size() == 1 ? args[0].TryGet<std::string>() : nullptr;
        // Success is exactly one argument that is either none or an empty string. No argument, two
        // arguments, or a single text such as "disk full" count as failure.
        const bool ok = args.size() == 1 && (args[0].IsNone() || (error && error->empty()));
        if (!ok) {
            // A repeated failure is logged again, although answer then has no handler left to run.
            DebugLogger::LogWarning("ShareWrapper: the gallery did not save the picture: " +
                                    (args.empty() ? std::string("no answer") : args[0].ToString()));
        }
        answer(ok);
    });
    const bool asked = ClassRef(kMediaGalleryClass)
                           .CallStaticVoid("SaveImageToGallery", imagePath, albumTitle, kCaptureFileName, callback);
    // After a failed call the callback cannot be counted on, so the failure is posted instead.
    // Posting keeps the handler from running inside SaveIntoGallery, and a plug-in answer that
    // comes all the same cannot run it twice.
    if (!asked) engine::host::HostCallbacks::Post([answer] { answer(false); });
}

std::string ShareWrapper::ShareAppText() {
    std::string package = engine::storage::Settings::GetString(kStorePackageKey);
    if (package.empty()) package = engine::storage::Paths::ApplicationIdentifier();
    return std::string(kAppTitle) + " - color pictures by number! Get it here: market://details?id=" + package;
}

ShareWrapper::ShareStatus ShareWrapper::ShareApp() {
    // The temporary string lives until PlatformShare returns, so the view of it stays valid for
    // the whole call.
    return PlatformShare(NativeShareType::Image, SocialType::NativeShare, ShareAppText(), std::nullopt);
}

NativeHandle ShareWrapper::Texture2DToAndroidBitmap(const engine::Texture2D& texture) {
    std::vector<std::uint8_t> png = engine::codec::EncodeToPNG(texture);
    // Read before png is moved: arguments are evaluated in no fixed order, so a png.size() inside
    // the call might see an emptied vector.
    const auto length = static_cast<std::int32_t>(png.size());
    auto bitmap = ClassRef(kBitmapFactoryClass).CallStatic<NativeHandle>("decodeByteArray", std::move(png),
                                                                         std::int32_t{0}, length);
    // A failed call and a decode without a bitmap both come back as null, so callers have one test
    // to make.
    return bitmap.value_or(nullptr);
}

}  // namespace tesselka
