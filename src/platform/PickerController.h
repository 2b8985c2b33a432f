#pragma once
// Lets the player pick one picture from the device gallery through the
// media-gallery plug-in and hands it, reduced to at most 2048 pixels a side,
// to the one subscribed image handler. Found or created on first use; lives
// for the process.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/codec/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Routine.h"
#include "src/core/base/ComponentSingleton.h"
#include "src/platform/PlatformEvent.h"

namespace tesselka {

class PickerController : public ComponentSingleton<PickerController> {
public:
    using ImageHandler = std::function<void(std::shared_ptr<engine::Texture2D>)>;
    using ImageListHandler = std::function<void(const std::vector<std::string>&)>;
    using ErrorHandler = std::function<void(const std::string&)>;
    using ListErrorHandler = std::function<void()>;

    static constexpr const char* kMediaGalleryClass = "engine.host.MediaGallery";
    static constexpr const char* kTitle = "Select an image";
    static constexpr const char* kMimeType = "image/*";
    static constexpr int kMaxSide = 2048;
    // Gallery files larger than this are not read.
    static constexpr std::uintmax_t kMaxFileBytes = 64ull * 1024 * 1024;
    // The largest gallery picture decoded before it is scaled down to
    // kMaxSide: a 48-megapixel camera photo of 8000 x 6000 fits.
    static constexpr std::uint32_t kMaxDecodedSide = 8192;
    static constexpr std::uint64_t kMaxDecodedPixels = 48ull * 1024 * 1024;

    // Add handlers before calling Initilized.
    PlatformEvent<bool> InitComplete;

    void Awake() override;

    // Marks the picker ready and raises InitComplete with true.
    void Initilized();
    bool IsInit() const { return m_isInit; }

    // The image handler replaces the current one; the other three are not kept.
    void Subscribe(ImageHandler imageHandler, ImageListHandler listHandler = {}, ErrorHandler errorHandler = {},
                   ListErrorHandler listErrorHandler = {});
    // Clears the image handler, whatever is passed.
    void UnSubscribe(ImageHandler imageHandler = {}, ImageListHandler listHandler = {}, ErrorHandler errorHandler = {},
                     ListErrorHandler listErrorHandler = {});
    bool HasImageHandler() const { return static_cast<bool>(m_imageHandler); }

    // Asks the gallery for one picture; a picked file is loaded in a routine
    // and delivered to the image handler, a cancel delivers nothing.
    void OpenGallery();
    void GetAllGalleryImagePaths() {}

    // The delivered texture of a loaded picture: both sides halved together
    // (never below 1) until neither is above 2048, sampled at every step-th
    // pixel, as BGRA32 without mipmaps.
    static std::shared_ptr<engine::Texture2D> MakeDeliveredTexture(const engine::codec::DecodedImage& image);
    // The address loaded for a gallery path: the path itself when it starts
    // with "file:", else "file://" and the path.
    static std::string ImageUrl(const std::string& path);

private:
    engine::Routine LoadImage(std::string path);

    ImageHandler m_imageHandler;
    bool m_isInit = false;
};

}  // namespace tesselka
