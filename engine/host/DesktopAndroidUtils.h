#pragma once
// The Android utility plug-in "com.fennick.androidutils.Utils" on the
// desktop: the gallery folder and the gallery refresh.
//
//   class:  "CreateInstance" () -> object
//   object: "setContext" (object activity) -> none
//           "returnGalleryFolder" () -> string   the desktop gallery folder
//                                                (DesktopGallery::Folder), made when missing
//           "RefreshGallery" (string path) -> none   recorded; a folder has nothing to index

#include <string>
#include <vector>

#include "engine/host/NativeClass.h"

namespace engine::host {

class DesktopAndroidUtils : public NativeClass {
public:
    static constexpr const char* kClassName = "com.fennick.androidutils.Utils";

    std::string Name() const override { return kClassName; }
    std::optional<Value> CallStatic(std::string_view method, const Args& args) override;
    std::optional<Value> GetStatic(std::string_view) override { return std::nullopt; }
    NativeHandle New(const Args&) override { return nullptr; }

    // The paths given to "RefreshGallery" by every instance, in order.
    const std::vector<std::string>& RefreshedPaths() const { return *m_refreshed; }

private:
    std::shared_ptr<std::vector<std::string>> m_refreshed = std::make_shared<std::vector<std::string>>();
};

}  // namespace engine::host
