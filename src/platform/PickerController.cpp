/*
 * Asks the host's media gallery for one picture, loads the chosen file and hands a reduced texture
 * to the image handler. OpenGallery registers a callback and returns; the answer starts LoadImage,
 * which reads, decodes and shrinks the picture and then calls whatever handler is stored at that
 * moment. Subscribe and UnSubscribe share one handler slot, so the handler has to be in place when
 * the load ends.
 */
#include "src/platform/PickerController.h"

#include <filesystem>

#include "engine/host/CallbackProxy.h"
#include "engine/host/ClassRef.h"
#include "engine/runtime/Runtime.h"
#include "engine/net/Url.h"
#include "engine/storage/Files.h"
#include "src/core/base/DebugLogger.h"

namespace tesselka {
namespace {

// The file a gallery path names. A path given as a "file:" address is an
// address: its scheme is dropped and its %-escapes decoded. A plain path is
// used as it is (a '%' in a file name stays a '%').
std::optional<std::filesystem::path> FileOfGalleryPath(const std::string& path) {
    if (path.rfind("file:", 0) != 0) return std::filesystem::path(path);
    std::string_view rest(path);
    rest.remove_prefix(rest.rfind("file://", 0) == 0 ? 7 : 5);
    const std::string decoded = engine::net::PercentDecoded(rest);
    // A %00 escape decodes to a zero character, which would cut the name short wherever it is
    // passed on as a C string.
    if (decoded.empty() || decoded.find('\0') != std::string::npos) return std::nullopt;
    return std::filesystem::path(decoded);
}

}  // namespace

void PickerController::Awake() { engine::DontDestroyOnLoad(&gameObject()); }

void PickerController::Initilized() {
    m_isInit = true;
    InitComplete.Invoke(true);
}

void PickerController::Subscribe(ImageHandler imageHandler, ImageListHandler, ErrorHandler, ListErrorHandler) {
    m_imageHandler = std::move(imageHandler);
}

void PickerController::UnSubscribe(ImageHandler, ImageListHandler, ErrorHandler, ListErrorHandler) {
    m_imageHandler = nullptr;
}

void PickerController::OpenGallery() {
    engine::Ref<PickerController> self(this);
    // Held by pointer so that copies of the callback lambda share the same flag.
    auto answered = std::make_shared<bool>(false);
    auto callback = std::make_shared<engine::host::CallbackProxy>("MediaPickCallback");
    callback->On("OnMediaPickResult", [self, answered](const engine::host::Args& args) {
        if (*answered) return;  // one answer per pick
        *answered = true;
        const std::string* path = args.size() == 1 ? args[0].TryGet<std::string>() : nullptr;
        if (!path || path->empty()) return;  // cancelled
        // LoadImage takes the path by value: the routine goes on after this call has returned, and
        // a reference into args could dangle after its first suspension.
        if (PickerController* picker = self.Get()) picker->StartRoutine(picker->LoadImage(*path));
    });
    engine::host::ClassRef(kMediaGalleryClass)
        .CallStaticVoid("GetImageFromGallery", callback, kTitle, kMimeType, std::int32_t{-1});
}

std::string PickerController::ImageUrl(const std::string& path) {
    if (path.rfind("file:", 0) == 0) return path;
    return "file://" + path;
}

engine::Routine PickerController::LoadImage(std::string path) {
    // Used for the error message only; the file to read is found by FileOfGalleryPath.
    const std::string url = ImageUrl(path);
    // The load answers in a later frame, as every address load does.
    co_await engine::NextFrame{};
    std::optional<engine::codec::DecodedImage> image;
    if (auto file = FileOfGalleryPath(path)) {
        const engine::codec::ImageLimits limits{kMaxDecodedSide, kMaxDecodedPixels};
        if (auto bytes = engine::storage::ReadFile(*file, kMaxFileBytes)) image = engine::codec::DecodeImage(*bytes, limits);
    }
    // An address that names no file, a failed read and a failed decode all arrive here as an empty
    // image. The handler is not called for them.
    if (!image || image->width <= 0 || image->height <= 0) {
        DebugLogger::LogError("Failed to load texture url:" + url, this);
        co_return;
    }
    std::shared_ptr<engine::Texture2D> texture = MakeDeliveredTexture(*image);
    // Drops the full-size pixels before the handler runs.
    image.reset();
    if (m_imageHandler) {
        // A copy: the handler usually unsubscribes itself.
        ImageHandler handler = m_imageHandler;
        handler(std::move(texture));
    }
}

std::shared_ptr<engine::Texture2D> PickerController::MakeDeliveredTexture(const engine::codec::DecodedImage& image) {
    int width = image.width;
    int height = image.height;
    std::size_t step = 1;
    // 8000 x 6000 goes through 4000 x 3000 and stops at 2000 x 1500 with step 4.
    while (width > kMaxSide || height > kMaxSide) {
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
        step *= 2;
    }
    auto texture = std::make_shared<engine::Texture2D>(width, height, engine::TextureFormat::BGRA32, false);
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const auto sourceWidth = static_cast<std::size_t>(image.width);
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
        for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
            // Halving rounds down, so a sampled position stays inside the source: at step 4 the
            // last column, 1999, reads source column 7996 of 8000. A side held at 1 reads position
            // 0 only.
            pixels[x + y * static_cast<std::size_t>(width)] = image.pixels[x * step + y * step * sourceWidth];
        }
    }
    texture->SetPixels32(pixels);
    texture->Apply();
    return texture;
}

}  // namespace tesselka
