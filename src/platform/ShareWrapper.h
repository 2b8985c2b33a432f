#pragma once
// Sends a picture or a text to another app through the host's share intent,
// saves a picture into the device gallery through the media-gallery plug-in,
// and shares the application's own store link. Stateless.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/host/Value.h"

namespace engine {
class Texture2D;
}

namespace tesselka {

class ShareWrapper {
public:
    enum class SocialType { Instagram = 0, Facebook = 1, NativeShare = 2 };
    enum class ShareStatus { Success = 0, Failure = 1, AppNotInstalled = 2 };
    enum class NativeShareType { Image = 1, Video = 2 };

    static constexpr const char* kFacebookPackage = "com.facebook.katana";
    static constexpr const char* kInstagramPackage = "com.instagram.android";
    static constexpr const char* kMediaGalleryClass = "engine.host.MediaGallery";
    static constexpr const char* kCaptureFileName = "Capture_{0}.jpg";
    // The package of the store link that ShareApp sends; by default the
    // application identifier.
    static constexpr const char* kStorePackageKey = "share.store_package";

    // The app a social type shares to; none for NativeShare (the player chooses).
    static std::optional<std::string> TargetPackage(SocialType socialType);

    // Starts a share intent with the text and, when a path is given (not
    // empty), the picture file. AppNotInstalled, with nothing started, when
    // the target app is missing; Failure (logged) when the host could not
    // build or start the intent. The type has no effect.
    static ShareStatus PlatformShare(NativeShareType type, SocialType socialType, std::string_view text,
                                     const std::optional<std::string>& imagePath);

    // Headline and subject have no effect.
    static ShareStatus ShareImage(std::string_view headline, std::string_view subject, std::string_view text,
                                  const std::string& path);
    static ShareStatus ShareImageFb(std::string_view headline, std::string_view subject, std::string_view text,
                                    const std::string& path);
    static ShareStatus ShareImageInstagram(std::string_view headline, std::string_view subject, std::string_view text,
                                           const std::string& path);
    static ShareStatus ShareText(std::string_view headline, std::string_view subject, std::string_view text);

    // Videos are not shared.
    static void ShareVideo(std::string_view, std::string_view, std::string_view, const std::string&) {}
    static void ShareVideoFb(std::string_view, std::string_view, std::string_view, const std::string&) {}
    static void ShareVideoInstagram(std::string_view, std::string_view, std::string_view, const std::string&) {}

    static bool CanFbShare() { return false; }
    static bool CanInstShare() { return false; }
    // True for NativeShare, otherwise whether the target app is installed.
    static bool CanShare(SocialType socialType);

    // Whether the host's package manager gives a launch intent for the
    // package; false (logged as "exception" and the message) on a failure.
    static bool IsAppInstalled(std::string_view package);

    // Asks the media-gallery plug-in to copy the picture file into the album
    // named by the title, under the name pattern "Capture_{0}.jpg". The
    // handler is called once, in a later frame: true when the plug-in
    // reported no error, false otherwise (also when the plug-in cannot be
    // reached). The description has no effect.
    using SaveHandler = std::function<void(bool ok)>;
    static void SaveIntoGallery(const std::string& imagePath, const std::string& albumTitle,
                                std::string_view description, SaveHandler handler);

    // Shares the promotional text with the store link, no picture.
    static ShareStatus ShareApp();
    static std::string ShareAppText();

    // The texture as PNG, decoded by the host's bitmap factory: the host's
    // bitmap object, null when the host gives none.
    static engine::host::NativeHandle Texture2DToAndroidBitmap(const engine::Texture2D& texture);

    // Nothing to prepare (called once at start-up).
    static void Init() {}
};

}  // namespace tesselka
