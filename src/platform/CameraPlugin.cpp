/*
 * Runs a device camera and turns its frames into square textures. Initilized checks the
 * permission, asks for it if needed, and leads to StartCamera, which opens the stream for
 * indexCam. From then on Update copies the centred square of each frame into a reused preview and
 * raises it with the orientation. TakeSnapshot copies one frame into a separate texture, stops the
 * stream and returns the picture turned by the last orientation seen.
 */
#include "src/platform/CameraPlugin.h"

#include <algorithm>

#include "engine/host/CallbackProxy.h"
#include "engine/host/ClassRef.h"
#include "engine/host/HostCallbacks.h"
#include "engine/runtime/Object.h"
#include "src/core/base/DebugLogger.h"

namespace tesselka {
namespace {

using engine::Color32;
using engine::Texture2D;
using engine::TextureFormat;

// The centred square of the frame (side = the shorter side), bottom row first.
std::vector<Color32> CentredSquare(const Texture2D& frame, int& side) {
    const int width = frame.Width();
    const int height = frame.Height();
    // The longer side loses equal strips at both ends: a 640 by 480 frame gives side 480, offsetX
    // 80 and offsetY 0. An odd remainder rounds down, so the extra column or row is cut at the far
    // end.
    side = std::min(width, height);
    const int offsetX = (width - side) / 2;
    const int offsetY = (height - side) / 2;
    const auto pixels = frame.Pixels32();
    std::vector<Color32> square(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
    for (int y = 0; y < side; ++y) {
        // Steps over whole frame rows by the full width, then over the left strip: for 640 by 480,
        // row 2 of the square starts at pixel 2 * 640 + 80 = 1360.
        const auto* row = pixels.data() + static_cast<std::size_t>(offsetY + y) * static_cast<std::size_t>(width) + offsetX;
        std::copy(row, row + side, square.begin() + static_cast<std::ptrdiff_t>(y) * side);
    }
    return square;
}

}  // namespace

CameraPlugin::CameraPlugin() = default;
CameraPlugin::~CameraPlugin() = default;

void CameraPlugin::Initilized() {
    const engine::host::ClassRef permissions(kPermissionsClass);
    // A call that yields no value counts as not granted, so the permission is then requested.
    if (permissions.CallStatic<bool>("CheckPermission", std::string(kCameraPermission)).value_or(false)) {
        StartCamera();
        return;
    }
    // The answer may come after the component is gone, so the callbacks hold a Ref and look the
    // plugin up when they run instead of capturing this.
    engine::Ref<CameraPlugin> self(this);
    // Shared by the permission callback and the fallback below, so whichever runs first settles
    // the request and the other does nothing.
    auto answered = std::make_shared<bool>(false);
    auto callback = std::make_shared<engine::host::CallbackProxy>("PermissionCallback");
    callback->On("OnPermissionResult", [self, answered](const engine::host::Args& args) {
        if (*answered) return;  // one answer per request
        *answered = true;
        // Only a pair of this permission's name and true counts as consent; a wrong count, type or
        // name is treated as a refusal.
        const std::string* name = args.size() == 2 ? args[0].TryGet<std::string>() : nullptr;
        const bool* granted = args.size() == 2 ? args[1].TryGet<bool>() : nullptr;
        const bool allowed = name && *name == kCameraPermission && granted && *granted;
        if (CameraPlugin* plugin = self.Get()) plugin->OnPermissionAnswer(allowed);
    });
    if (!permissions.CallStaticVoid("RequestPermission", std::string(kCameraPermission), callback)) {
        // Nobody to ask: the camera stays off, as after a refusal.
        engine::host::HostCallbacks::Post([self, answered] {
            if (*answered) return;
            *answered = true;
            if (CameraPlugin* plugin = self.Get()) plugin->OnPermissionAnswer(false);
        });
    }
}

void CameraPlugin::OnPermissionAnswer(bool allowed) {
    if (allowed) {
        DebugLogger::Log("[CameraPlugin] RequestPremission complete");
        StartCamera();
    } else {
        DebugLogger::LogError("[CameraPlugin] RequestPremission Error", this);
        InitComplete.Invoke(false);
    }
}

void CameraPlugin::StartCamera() {
    isAvalibleCam = true;
    m_missingStreamLogged = false;
    if (m_webcamTexture && m_webcamTexture->IsPlaying()) m_webcamTexture->Stop();

    devices = engine::host::CameraStream::Devices();
    if (devices.empty()) {
        DebugLogger::LogError("[CameraPlugin] devices == null || devices.Length == 0", this);
        return;
    }
    // A camera that went away since it was selected: start again from the first.
    if (indexCam < 0 || indexCam >= static_cast<int>(devices.size())) indexCam = 0;
    m_deviceName = devices[static_cast<std::size_t>(indexCam)].name;
    if (m_deviceName.empty()) {
        DebugLogger::LogError("[CameraPlugin] _deviceName == null", this);
        return;
    }
    m_webcamTexture = std::make_unique<engine::host::CameraStream>(m_deviceName);
    std::string error;
    if (!m_webcamTexture->Play(&error)) {
        DebugLogger::LogError(error, this);
        DebugLogger::LogError("[CameraPlugin] webcamTexture.Play", this);
        m_webcamTexture.reset();
        // Dropped so that CameraStep and TakeSnapshot don't read frames from a stream that failed
        // to play.
        return;
    }
    DebugLogger::Log("[CameraPlugin] Init Camera");
    InitComplete.Invoke(true);
}

std::optional<engine::host::CameraDevice> CameraPlugin::CurrentDevice() const {
    // Both fields are public and the list is refreshed only by StartCamera, so the index is
    // checked on each call.
    if (indexCam < 0 || indexCam >= static_cast<int>(devices.size())) return std::nullopt;
    return devices[static_cast<std::size_t>(indexCam)];
}

void CameraPlugin::ChangeCamera() {
    StopStream();
    const auto available = engine::host::CameraStream::Devices();
    // The list is read afresh, so the wrap follows the cameras present now: with 3 cameras index 2
    // goes to (2 + 1) % 3 = 0, and a single camera is simply restarted.
    indexCam = available.empty() ? 0 : (indexCam + 1) % static_cast<int>(available.size());
    StartCamera();
}

void CameraPlugin::StopStream() {
    // Does nothing without a stream, so stopping twice, or destroying after a stop, is harmless.
    if (!m_webcamTexture) return;
    m_webcamTexture->Stop();
    m_webcamTexture.reset();
}

void CameraPlugin::Stop() {
    isAvalibleCam = false;
    StopStream();
}

void CameraPlugin::OnDestroy() { StopStream(); }

void CameraPlugin::Update() {
    if (isAvalibleCam) CameraStep();
}

// Goes through Update, so it obeys the same flag and does nothing after Stop or a snapshot.
void CameraPlugin::ForceUpdate() { Update(); }

void CameraPlugin::CameraStep() {
    if (!m_webcamTexture) {
        // Once per start, not every frame.
        if (!m_missingStreamLogged) DebugLogger::LogError("[CameraPlugin] webcamTexture is null", this);
        m_missingStreamLogged = true;
        return;
    }
    // Negated here and stored for TakeSnapshot, which turns the picture after the stream has gone:
    // a reported 90 becomes -90, one clockwise turn.
    orient = -m_webcamTexture->VideoRotationAngle();
    const Texture2D* frame = m_webcamTexture->CurrentFrame();
    // Without a usable frame the step ends with no event, and texture keeps the last picture.
    if (!frame || frame->Width() <= 0 || frame->Height() <= 0) return;
    int side = 0;
    std::vector<Color32> square = CentredSquare(*frame, side);
    // Allocated again only when the side changes; otherwise listeners receive the same texture
    // object with new pixels.
    if (!m_preview || m_preview->Width() != side) {
        m_preview = std::make_shared<Texture2D>(side, side, TextureFormat::ARGB32, false);
        m_preview->SetFilter(engine::FilterMode::Point);
    }
    m_preview->SetPixels32(square);
    m_preview->Apply();
    texture = m_preview;
    OnUpdateTexture.Invoke(texture, orient);
}

std::shared_ptr<Texture2D> CameraPlugin::TakeSnapshot() {
    // A snapshot clears this flag, so a second call returns none until the camera is started
    // again.
    if (!isAvalibleCam) return nullptr;
    const Texture2D* frame = m_webcamTexture ? m_webcamTexture->CurrentFrame() : nullptr;
    if (!frame || frame->Width() <= 0 || frame->Height() <= 0) {
        DebugLogger::LogError("[CameraPlugin] webcamTexture is null", this);
        return nullptr;
    }
    int side = 0;
    std::vector<Color32> square = CentredSquare(*frame, side);
    auto snapshot = std::make_shared<Texture2D>(side, side, TextureFormat::RGB24, false);
    snapshot->SetFilter(engine::FilterMode::Point);
    snapshot->SetPixels32(square);
    snapshot->Apply();

    // The pixels are already copied, so the stream that supplied the frame can now be released;
    // clearing the flag keeps Update from stepping without it.
    isAvalibleCam = false;
    StopStream();
    DebugLogger::Log(std::to_string(orient));

    texture = TurnByOrientation(std::move(snapshot), orient);
    return texture;
}

std::shared_ptr<Texture2D> CameraPlugin::TurnByOrientation(std::shared_ptr<Texture2D> picture, int angle) {
    if (!picture) return picture;
    // Only exact quarter turns are matched. Half turns are made of two quarter turns, which also
    // restore the original width and height.
    switch (angle) {
        case 90:
        case -270: return Rotate(*picture, false);
        case 180: return Rotate(*Rotate(*picture, false), false);
        case 270:
        case -90: return Rotate(*picture, true);
        case -180: return Rotate(*Rotate(*picture, true), true);
        default: return picture;
    }
}

std::shared_ptr<Texture2D> CameraPlugin::Rotate(const Texture2D& source, bool clockwise) {
    const int width = source.Width();
    const int height = source.Height();
    // A quarter turn swaps the sides, so the new width is the source's height, and that height is
    // the row stride when writing below.
    auto turned = std::make_shared<Texture2D>(height, width, TextureFormat::RGBA32, false);
    const auto from = source.Pixels32();
    std::vector<Color32> to(from.size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Column x, row y goes to (y, w-1-x) clockwise, to (h-1-y, x) counterclockwise;
            // the turned picture is h wide.
            const int toX = clockwise ? y : height - 1 - y;
            const int toY = clockwise ? width - 1 - x : x;
            // In a picture 3 wide and 2 high, the bottom left pixel (0, 0) goes clockwise to (0,
            // 2), index 0 + 2 * 2 = 4, the top left; counterclockwise it goes to (1, 0), index 1,
            // the bottom right.
            to[static_cast<std::size_t>(toX) + static_cast<std::size_t>(toY) * static_cast<std::size_t>(height)] =
                from[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(width)];
        }
    }
    turned->SetPixels32(to);
    turned->Apply();
    return turned;
}

}  // namespace tesselka
