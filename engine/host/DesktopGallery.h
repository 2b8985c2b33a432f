#pragma once
// The device gallery on the desktop: a folder of albums, and the
// media-gallery plug-in that saves a picture into an album and lets the
// player pick one.
//
// The gallery folder is the setting "host.gallery.folder" when it holds an
// absolute path, else $XDG_PICTURES_DIR when absolute, else ~/Pictures
// (the data folder's "Pictures" when there is no home folder).
//
// The plug-in, class "engine.host.MediaGallery" (static methods):
//   "SaveImageToGallery" (string path, string album, string fileNamePattern,
//                         object callback) -> none
//       copies the picture into the album's folder under the pattern with
//       "{0}" replaced by a time stamp; then calls the callback's
//       "OnMediaSaveResult" (none when saved, else the error text).
//   "GetImageFromGallery" (object callback, string title, string mimeType,
//                          int32 maxSize) -> none
//       answers the callback's "OnMediaPickResult" with the picked file's
//       path, or none when the player cancels. The pick is the setting
//       "host.gallery.pick": a path inside the gallery folder (relative to
//       it, or absolute); empty or missing means cancel.
// Answers arrive in the next frame. An album is one plain folder name and a
// picked path must lie inside the gallery folder: anything else is refused.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/CallRecorder.h"
#include "engine/host/NativeClass.h"

namespace engine::host {

class DesktopGallery {
public:
    static constexpr const char* kFolderKey = "host.gallery.folder";
    static constexpr const char* kPickKey = "host.gallery.pick";
    // Pictures larger than this are not copied.
    static constexpr std::uintmax_t kMaxPictureBytes = 64ull * 1024 * 1024;

    // The gallery folder (not created).
    static std::filesystem::path Folder();

    struct SaveResult {
        std::filesystem::path file;  // the file written; empty on failure
        std::string error;           // empty on success
    };
    // Copies a PNG or JPEG file into the album's folder (made when missing)
    // with an atomic write. The album must be a plain file name
    // (storage::IsPlainFileName), and so must the pattern, which contains
    // "{0}" once; an existing file is never replaced (a counter is
    // added to the stamp).
    static SaveResult SaveIntoAlbum(const std::filesystem::path& source, std::string_view album,
                                    std::string_view fileNamePattern);

    // The picked file per the setting: nothing for a cancel, and for a path
    // outside the gallery folder or no regular file (logged).
    static std::optional<std::filesystem::path> PickedImage();
};

class DesktopMediaGallery : public NativeClass, public CallRecorder {
public:
    static constexpr const char* kClassName = "engine.host.MediaGallery";

    std::string Name() const override { return kClassName; }
    std::optional<Value> CallStatic(std::string_view method, const Args& args) override;
    std::optional<Value> GetStatic(std::string_view) override { return std::nullopt; }
    NativeHandle New(const Args&) override { return nullptr; }
};

}  // namespace engine::host
