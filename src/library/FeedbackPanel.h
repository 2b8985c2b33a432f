#pragma once
// The feedback panel of the settings page: it shows the contact picture
// and saves it as a JPEG file, into the data folder, or on Android into
// the gallery's "Tintfolio" folder, which the gallery is then asked to
// index. A failure is logged; the player sees nothing.

#include <memory>
#include <string>

#include "engine/render/Texture2D.h"
#include "engine/runtime/Component.h"

namespace tesselka {

class FeedbackPanel : public engine::Component {
public:
    static constexpr const char* kFileName = "tesselka_feedback.jpg";
    static constexpr const char* kGalleryFolder = "Tintfolio";
    static constexpr const char* kUtilsClass = "com.fennick.androidutils.Utils";

    // Set in the scene: the contact picture.
    std::shared_ptr<engine::Texture2D> texture;

    // Bound to the panel's button. True when the file was written.
    bool SavePicture();
    // The path SavePicture writes on this platform.
    std::string TargetPath() const;

    // The device gallery folder ("" off Android).
    static std::string ReturnGalleryFolder();
    static void RefreshGalleryFolder(const std::string& path);

    // Whether the Android branch is taken; the desktop is not Android
    // unless a test says so.
    static void SetAndroidForTesting(bool android);
};

}  // namespace tesselka
