#include "src/workbook2d/CameraManager.h"

#include <algorithm>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Screen.h"
#include "src/core/device/MySystemInfo.h"

namespace tesselka {

void CameraManager::Init(float width, float height) {
    if (!(width > 0.0f) || !(height > 0.0f)) return;
    const float s = std::max(width, height) / 2.0f;
    const float w = width / s, h = height / s;
    m_bounds = engine::Rect(-w / 2.0f - 0.9f, 0.2f - h / 2.0f - 0.9f, w + 1.8f, h + 1.8f);
    m_zeroBounds = engine::Rect(-w / 2.0f, -h / 2.0f, w, h);
    m_precision = (MySystemInfo::IsTablet() ? 2.0f : 1.92f) / s;
    UpdateView({0.0f, 0.0f});
    // Once more a frame later, when the layout has settled.
    StartRoutine(DelayedUpdate());
}

engine::Routine CameraManager::DelayedUpdate() {
    co_await engine::NextFrame();
    UpdateView({0.0f, 0.0f});
}

void CameraManager::EnableBackCamera() {
    if (m_backCamera) m_backCamera->SetActive(true);
}

void CameraManager::ChangeZoom(float koef) {
    m_zoom = std::min(std::max(1.0f, m_zoom * koef), std::max(1.0f, m_maxZoom));
    UpdateView({0.0f, 0.0f});
}

void CameraManager::UpdateView(glm::vec2 deltaPos) {
    engine::Camera* camera = m_camera.Get();
    if (!camera) return;
    const float screenW = static_cast<float>(std::max(1, engine::Screen::Width()));
    const float screenH = static_cast<float>(std::max(1, engine::Screen::Height()));
    // The whole screen until the workbook window gives a workspace.
    m_defaultRect = engine::Rect(0.0f, 0.0f, 1.0f, 1.0f);
    camera->SetRect(m_defaultRect);
    const float vw = m_defaultRect.width, vh = m_defaultRect.height;
    m_defaultOrtoSize = std::max(vh * screenH / (vw * screenW), 1.2f);
    const float ortho = m_defaultOrtoSize / m_zoom;
    camera->SetOrthographicSize(ortho);
    const float k = MySystemInfo::IsTablet() ? 400.0f : 500.0f;
    m_maxZoom = m_defaultOrtoSize * k / (m_precision * kCanvasHeight * vh);

    const float viewH = 2.0f * ortho;
    const float viewW = screenW * vw * viewH / (screenH * vh);
    const glm::vec3 position = camera->transform().Position();
    glm::vec2 centre = glm::vec2(position.x, position.y) + deltaPos;
    const engine::Rect& limit = m_zoom > 1.0f ? m_bounds : m_zeroBounds;
    auto clamp = [](float& c, float size, float lo, float hi) {
        if (size > hi - lo) {
            c = (lo + hi) / 2.0f;
            return;
        }
        if (c - size / 2.0f < lo) c += lo - (c - size / 2.0f);
        if (c + size / 2.0f > hi) c -= (c + size / 2.0f) - hi;
    };
    clamp(centre.x, viewW, limit.xMin(), limit.xMax());
    clamp(centre.y, viewH, limit.yMin(), limit.yMax());
    camera->transform().SetPosition({centre.x, centre.y, -10.0f});
}

}  // namespace tesselka
