#pragma once
// The cameras of the voxel workbook: the start pose and sizes for a model,
// and the main camera's viewport fitted to the part of the screen that the
// workbook window leaves free.

#include <optional>

#include "engine/render/Camera.h"
#include "engine/render/Rect.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/ui/RectTransform.h"

namespace tesselka {

class CameraManager3D : public engine::Component {
public:
    // The pose every camera of the visit starts from: at the origin (the
    // model's centre), turned by Euler angles (22, -35, 0).
    static constexpr float kStartPitch = 22.0f;
    static constexpr float kStartYaw = -35.0f;

    // The sizes a model of diagonal camSize (CashImage3D::CamSize) starts
    // with: the snapshot and video cameras show the whole box, the main
    // camera a closer view.
    struct CameraSizes {
        float snapshot = 0.0f;  // camSize x 0.5
        float main = 0.0f;      // camSize / 1.5
    };
    static CameraSizes SizesFor(float camSize);

    // Puts a camera at the start pose with the orthographic size given.
    // A camera at the model's centre has half the model behind it, so its
    // near plane moves back by the model's diagonal (and its far plane out
    // as far): the whole box is drawn and hit by rays.
    static void PlaceAtStart(engine::Camera& camera, float orthographicSize, float camSize);

    // The normalized viewport: full width, from the bottom of the free space
    // to its top. Σ is the sum of the vertical anchored positions of the
    // space and its parents up to (not including) the first named "Canvas",
    // h the space's height (its size delta), H the canvas's height; then y =
    // 1 - (h - Σ) / H and height h / H. None without a space or with a
    // canvas of no height.
    std::optional<engine::Rect> Viewport() const;
    // Fits the main camera's viewport once (the scene calls it when the
    // window has laid itself out). A viewport that cannot be computed
    // leaves the camera as it was (logged).
    void Init();

    // Set in the scene.
    engine::Ref<engine::Camera> m_camera;
    engine::Ref<engine::ui::RectTransform> m_cameraSpace;
    engine::Ref<engine::ui::RectTransform> m_canvasRectTransform;
};

}  // namespace tesselka
