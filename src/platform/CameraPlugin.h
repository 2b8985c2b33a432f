#pragma once
// The device camera for the create-from-photo window: asks for the camera
// permission, runs the selected camera, raises a square preview every frame
// and takes a square snapshot turned upright.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Component.h"
#include "src/platform/PlatformEvent.h"

namespace tesselka {

class CameraPlugin : public engine::Component {
public:
    static constexpr const char* kCameraPermission = "android.permission.CAMERA";
    static constexpr const char* kPermissionsClass = "engine.host.Permissions";

    CameraPlugin();
    ~CameraPlugin() override;

    // The device's cameras as read when the camera last started.
    std::vector<engine::host::CameraDevice> devices;
    int indexCam = 0;
    // The last picture made: the preview frame, or the snapshot.
    std::shared_ptr<engine::Texture2D> texture;
    // A stream has been started and no snapshot taken since.
    bool isAvalibleCam = false;
    // The negated rotation angle the stream reports, refreshed every frame.
    int orient = 0;
    // Read by nothing.
    float Quality = 0;

    // (preview, orientation in degrees), every frame while the camera runs.
    PlatformEvent<std::shared_ptr<engine::Texture2D>, int> OnUpdateTexture;
    // True when the camera started, false when the permission was refused.
    PlatformEvent<bool> InitComplete;

    // Starts the camera, asking for the permission first when it is not granted.
    void Initilized();
    std::optional<engine::host::CameraDevice> CurrentDevice() const;
    // Stops the stream and starts the next camera (after the last, the first).
    void ChangeCamera();
    // The centred square of the current picture, turned upright; none
    // without a running camera. Stops the camera.
    std::shared_ptr<engine::Texture2D> TakeSnapshot();
    void Stop();
    std::shared_ptr<engine::Texture2D> GetTextureByQuality() const { return texture; }
    // Runs the per-frame step at once.
    void ForceUpdate();

    // The running stream, none when stopped.
    const engine::host::CameraStream* Stream() const { return m_webcamTexture.get(); }
    const std::string& DeviceName() const { return m_deviceName; }

    void Update() override;
    void OnDestroy() override;

    // Turns a picture by the angle the snapshot needs: 90 or -270 once
    // counterclockwise, 180 twice counterclockwise, 270 or -90 once
    // clockwise, -180 twice clockwise; any other angle leaves it as it is
    // (the same texture).
    static std::shared_ptr<engine::Texture2D> TurnByOrientation(std::shared_ptr<engine::Texture2D> picture, int angle);
    // A new RGBA32 texture with width and height swapped holding the picture
    // turned by 90 degrees (row 0 at the bottom); the source is unchanged.
    static std::shared_ptr<engine::Texture2D> Rotate(const engine::Texture2D& source, bool clockwise);

private:
    void OnPermissionAnswer(bool allowed);
    void StartCamera();
    void StopStream();
    void CameraStep();

    std::unique_ptr<engine::host::CameraStream> m_webcamTexture;
    std::string m_deviceName;
    // Kept apart from the snapshot, so a later preview never paints over a
    // snapshot a caller still holds.
    std::shared_ptr<engine::Texture2D> m_preview;
    bool m_missingStreamLogged = false;
};

}  // namespace tesselka
