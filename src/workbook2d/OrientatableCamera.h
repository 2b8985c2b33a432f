#pragma once
// A companion of a camera that works out a viewport rectangle leaving room
// for the screen's UI: in portrait a band of m_uiSize at the bottom and one
// of m_topUiSize at the top, in landscape a band of m_uiSize at the right
// (canvas units, measured against the canvas's longer side). It only keeps
// the rectangle in CameraRect: the workbook camera's viewport is the camera
// manager's alone.

#include "engine/render/Camera.h"
#include "engine/render/Rect.h"
#include "engine/runtime/Component.h"
#include "engine/ui/Canvas.h"

namespace tesselka {

// How the device is held, as the host reports it.
enum class DeviceOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6,
};

class OrientatableCamera : public engine::Component {
public:
    // Takes the camera on its own object and lays out for portrait.
    void Awake() override;
    // Recomputes CameraRect for a new orientation; face up, face down and
    // unknown leave it as it is, and so does a canvas of no size.
    void OnOrientationChanged(DeviceOrientation orientation);

    const engine::Rect& CameraRect() const { return m_cameraRect; }
    engine::Camera* MainCamera() const { return m_mainCamera.Get(); }

    // Set in the scene.
    engine::Ref<engine::ui::Canvas> m_canvas;
    float m_uiSize = 0.0f;
    float m_topUiSize = 0.0f;

private:
    engine::Ref<engine::Camera> m_mainCamera;
    engine::Rect m_cameraRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace tesselka
