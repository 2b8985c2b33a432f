/*
 * Saves pictures into album folders and resolves the picture a setting names as picked. The
 * plug-in class checks the argument types, records the call, does the file work at once and posts
 * the outcome to the callback through HostCallbacks. Both directions start from the same gallery
 * folder, which is worked out anew on each use, so a changed setting takes effect with the next
 * call. Failures come back as an error text or an empty result and are logged.
 */
#include "engine/host/DesktopGallery.h"

#include <cstdlib>

#include "engine/codec/Image.h"
#include "engine/host/HostCallbacks.h"
#include "engine/host/ObjectRef.h"
#include "engine/log/Log.h"
#include "engine/runtime/Time.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Settings.h"

namespace engine::host {
namespace {

namespace fs = std::filesystem;

std::optional<fs::path> AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // Unset, empty and relative values are treated alike, so the caller moves on to its next
    // choice.
    if (!value || !*value) return std::nullopt;
    fs::path path(value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// The local time as "yyyyMMdd_HHmmss".
std::string TimeStamp() {
    // The clock is read once, so the parts of the stamp belong to the same moment.
    const DateTime now = Time::Now();
    return std::to_string(now.Year()) + TwoDigits(now.Month()) + TwoDigits(now.Day()) + "_" + TwoDigits(now.Hour()) +
           TwoDigits(now.Minute()) + TwoDigits(now.Second());
}

// The pattern with its one "{0}" replaced; nothing when it has none or more.
std::optional<std::string> FillPattern(std::string_view pattern, std::string_view stamp) {
    const std::size_t at = pattern.find("{0}");
    // The second search starts behind the first marker. For "Pic_{0}.png" the marker is at 4, so
    // the text before it is "Pic_" and the text after it, from 7, is ".png".
    if (at == std::string_view::npos || pattern.find("{0}", at + 3) != std::string_view::npos) return std::nullopt;
    return std::string(pattern.substr(0, at)) + std::string(stamp) + std::string(pattern.substr(at + 3));
}

// True when `path` lies strictly inside `folder` (both already canonical).
bool IsInside(const fs::path& path, const fs::path& folder) {
    const fs::path relative = path.lexically_relative(folder);
    // The folder itself gives "." and is refused. Comparing by path parts matters: "/pics2/a.png"
    // against "/pics" gives "../pics2/a.png" and is refused, though a plain prefix test on the
    // text would accept it.
    if (relative.empty() || relative == ".") return false;
    return *relative.begin() != "..";
}

// Does no bounds check of its own, so callers must test args.size() first.
const std::string* StringArg(const Args& args, std::size_t index) { return args[index].TryGet<std::string>(); }

// The callback argument: a handle (possibly null) or nothing when the
// argument is of another type.
std::optional<NativeHandle> ObjectArg(const Args& args, std::size_t index) {
    // None becomes a null handle, meaning the caller wants no answer; an empty optional means the
    // argument has the wrong type and the call is not understood.
    if (args[index].IsNone()) return NativeHandle();
    if (const NativeHandle* handle = args[index].TryGet<NativeHandle>()) return *handle;
    return std::nullopt;
}

void Answer(NativeHandle callback, const char* method, Value value) {
    if (!callback) return;
    // The closure owns the handle and the value, since the caller's are gone when it runs. The
    // method name is kept as a bare pointer, so it must outlive the post, as a string literal
    // does.
    HostCallbacks::Post([callback = std::move(callback), method, value = std::move(value)] {
        ObjectRef(callback).CallVoid(method, value);
    });
}

}  // namespace

fs::path DesktopGallery::Folder() {
    const std::string configured = storage::Settings::GetString(kFolderKey);
    if (!configured.empty()) {
        fs::path path(configured);
        if (path.is_absolute()) return path;
        // A relative setting is not resolved against the working directory; it is logged and the
        // environment is tried instead.
        Log::Warning(std::string("DesktopGallery: ") + kFolderKey + " is not an absolute path, ignored: " + configured);
    }
    if (auto pictures = AbsoluteFromEnvironment("XDG_PICTURES_DIR")) return *pictures;
    // XDG_PICTURES_DIR is taken as the folder itself, while HOME gets "Pictures" added.
    if (auto home = AbsoluteFromEnvironment("HOME")) return *home / "Pictures";
    return storage::Paths::DataFolder() / "Pictures";
}

// Names, source and picture format are checked before the album folder is made, so a refused call
// leaves no empty album behind.
DesktopGallery::SaveResult DesktopGallery::SaveIntoAlbum(const fs::path& source, std::string_view album,
                                                         std::string_view fileNamePattern) {
    auto fail = [](std::string error) {
        Log::Warning("DesktopGallery: " + error);
        return SaveResult{{}, std::move(error)};
    };
    if (!storage::IsPlainFileName(album)) return fail("the album name is not a plain folder name: " + std::string(album));
    // One stamp serves the first name and the numbered ones, so they differ only by the counter.
    const std::string stamp = TimeStamp();
    auto firstName = FillPattern(fileNamePattern, stamp);
    if (!firstName || !storage::IsPlainFileName(*firstName)) {
        return fail("the file name pattern does not make a plain file name: " + std::string(fileNamePattern));
    }
    std::error_code error;
    if (!fs::is_regular_file(source, error)) return fail("no picture at " + source.string());
    auto bytes = storage::ReadFile(source, kMaxPictureBytes);
    if (!bytes) return fail("cannot read " + source.string());
    // The format is told from the bytes, not from the source's extension. The bytes are then
    // written unchanged, and the new extension comes from the pattern alone.
    if (codec::DetectImageFormat(*bytes) == codec::ImageFormat::Unknown) {
        return fail("not a PNG or JPEG picture: " + source.string());
    }
    const fs::path folder = Folder() / fs::path(std::string(album));
    if (!storage::CreateDirectories(folder)) return fail("cannot make the album folder " + folder.string());

    fs::path target = folder / *firstName;
    // A failed existence check counts as a taken name. For "Pic_{0}.png" the tries run
    // "Pic_20300102_030405.png", then "Pic_20300102_030405_1.png" and on to "_999", after which
    // the save fails.
    for (int counter = 1; fs::exists(target, error) || error; ++counter) {
        if (counter > 999) return fail("no free file name in " + folder.string());
        // The result can be dereferenced because the same pattern was already filled once above.
        target = folder / *FillPattern(fileNamePattern, stamp + "_" + std::to_string(counter));
    }
    if (!storage::WriteFileAtomic(target, *bytes)) return fail("cannot write " + target.string());
    Log::Info("DesktopGallery: saved " + target.string());
    return SaveResult{target, {}};
}

std::optional<fs::path> DesktopGallery::PickedImage() {
    const std::string picked = storage::Settings::GetString(kPickKey);
    if (picked.empty()) return std::nullopt;
    std::error_code error;
    // The weak form is used because the gallery folder may not exist yet; canonical would report
    // an error for it.
    const fs::path folder = fs::weakly_canonical(Folder(), error);
    if (error) {
        Log::Warning("DesktopGallery: the gallery folder cannot be resolved: " + Folder().string());
        return std::nullopt;
    }
    fs::path path(picked);
    if (path.is_relative()) path = folder / path;
    // Links and ".." are resolved before the inside test, which compares path parts only. A pick
    // such as "album/../../x.png" therefore shows its real place and is refused.
    const fs::path resolved = fs::canonical(path, error);
    if (error) {
        Log::Warning("DesktopGallery: the picked picture does not exist: " + picked);
        return std::nullopt;
    }
    if (!IsInside(resolved, folder)) {
        Log::Warning("DesktopGallery: the picked picture lies outside the gallery folder, refused: " + picked);
        return std::nullopt;
    }
    if (!fs::is_regular_file(resolved, error)) {
        Log::Warning("DesktopGallery: the picked picture is not a file: " + picked);
        return std::nullopt;
    }
    return resolved;
}

std::optional<Value> DesktopMediaGallery::CallStatic(std::string_view method, const Args& args) {
    if (method == "SaveImageToGallery" && args.size() == 4 && StringArg(args, 0) && StringArg(args, 1) &&
        StringArg(args, 2)) {
        auto callback = ObjectArg(args, 3);
        // A callback of the wrong type stops the call before it is recorded or a file is touched.
        // A null callback still saves, and Answer then does nothing.
        if (!callback) return std::nullopt;
        Record(CallKind::Call, method, args);
        DesktopGallery::SaveResult result = DesktopGallery::SaveIntoAlbum(*StringArg(args, 0), *StringArg(args, 1), *StringArg(args, 2));
        Answer(*callback, "OnMediaSaveResult", result.error.empty() ? Value() : Value(result.error));
        return Value();
    }
    if (method == "GetImageFromGallery" && args.size() == 4 && StringArg(args, 1) && StringArg(args, 2) &&
        args[3].TryGet<std::int32_t>()) {
        auto callback = ObjectArg(args, 0);
        if (!callback) return std::nullopt;
        Record(CallKind::Call, method, args);
        auto picked = DesktopGallery::PickedImage();
        // A cancel and a refused pick look the same to the callback: both arrive as none.
        Answer(*callback, "OnMediaPickResult", picked ? Value(picked->string()) : Value());
        return Value();
    }
    return std::nullopt;
}

}  // namespace engine::host
