/*
 * Sets up orthographic cameras around a model at the origin, and fits the main camera's viewport
 * to the band the window leaves free.
 */
#include "src/workbook3d/CameraManager3D.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "src/core/base/DebugLogger.h"

namespace tesselka {

CameraManager3D::CameraSizes CameraManager3D::SizesFor(float camSize) {
    return CameraSizes{camSize * 0.5f, camSize / 1.5f};
}

void CameraManager3D::PlaceAtStart(engine::Camera& camera, float orthographicSize, float camSize) {
    engine::Transform& transform = camera.transform();
    transform.SetPosition(glm::vec3(0.0f));
    transform.SetEulerAngles(glm::vec3(kStartPitch, kStartYaw, 0.0f));
    camera.SetOrthographicSize(orthographicSize);
    // At least 1, so that a model of size 0 still gets depth on both sides; the far plane is only
    // pushed out, not pulled in.
    const float reach = std::max(camSize, 1.0f);
    camera.SetNearClipPlane(-reach);
    camera.SetFarClipPlane(std::max(camera.farClipPlane(), reach));
}

std::optional<engine::Rect> CameraManager3D::Viewport() const {
    const engine::ui::RectTransform* space = m_cameraSpace.Get();
    const engine::ui::RectTransform* canvas = m_canvasRectTransform.Get();
    if (!space || !canvas) return std::nullopt;
    const float canvasHeight = canvas->GetRect().height;
    // Written as a negated comparison so that NaN is rejected too, before the divisions below.
    if (!(canvasHeight > 0.0f) || !std::isfinite(canvasHeight)) return std::nullopt;
    float sum = 0.0f;
    for (const engine::Transform* t = &space->transform(); t; t = t->Parent()) {
        const engine::GameObject& object = t->gameObject();
        if (object.Name() == "Canvas") break;
        if (const auto* rect = object.GetComponent<engine::ui::RectTransform>()) sum += rect->AnchoredPosition().y;
    }
    const float height = space->SizeDelta().y;
    // With H = 1920, h = 1184 and a sum of -160, y is 1 - 1344 / 1920 = 0.3 and the height about
    // 0.617, so the viewport's top is at 0.917, which is 160 below the canvas's top.
    return engine::Rect(0.0f, 1.0f - (height - sum) / canvasHeight, 1.0f, height / canvasHeight);
}

void CameraManager3D::Init() {
    engine::Camera* camera = m_camera.Get();
    const std::optional<engine::Rect> viewport = Viewport();
    if (!camera || !viewport) {
        DebugLogger::LogWarning("[CameraManager3D] No camera, free space or canvas height; the viewport stays as it is");
        return;
    }
    camera->SetRect(*viewport);
}

}  // namespace tesselka
