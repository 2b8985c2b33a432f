/*
 * Tracks the enabled cameras, orders them for drawing and converts points between world, viewport
 * and screen space. OnEnable and OnDisable keep a shared list that main and allCameras filter. The
 * conversions form a chain, screen to viewport to world and back, and take size and aspect from
 * pixelRect, so they follow the current size of the target or screen. Render draws one camera at
 * once, outside that ordering.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/GlDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Transform.h"

namespace engine {
namespace {

std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}

std::uint64_t NextOrder() {
    static std::uint64_t order = 0;
    return ++order;
}

// Each constructed camera draws a new order number, so no two tie here and std::sort, which is not
// stable, still gives the same order every time.
bool DrawsBefore(const Camera* a, const Camera* b) {
    const bool aTarget = a->targetTexture() != nullptr, bTarget = b->targetTexture() != nullptr;
    if (aTarget != bTarget) return aTarget;  // pictures for the screen's cameras come first
    if (a->depth() != b->depth()) return a->depth() < b->depth();
    return a->Order() < b->Order();
}

}  // namespace

Camera::Camera() : m_order(NextOrder()) {}

// Normally gone at OnDisable already.
Camera::~Camera() { OnDisable(); }

Camera* Camera::main() {
    Camera* found = nullptr;
    for (Camera* c : Registry()) {
        if (!c->IsActiveAndEnabled() || c->gameObject().Tag() != "MainCamera") continue;
        // The list is in order of enabling, so the earliest created camera has to be found by its
        // number.
        if (!found || c->Order() < found->Order()) found = c;
    }
    return found;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras;
    for (Camera* c : Registry()) {
        if (c->IsActiveAndEnabled()) cameras.push_back(c);
    }
    std::sort(cameras.begin(), cameras.end(), DrawsBefore);
    return cameras;
}

void Camera::OnEnable() {
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Camera::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

glm::ivec2 Camera::TargetSize() const {
    if (m_target) return {m_target->Width(), m_target->Height()};
    return {Screen::Width(), Screen::Height()};
}

Rect Camera::pixelRect() const {
    const glm::ivec2 size = TargetSize();
    // The edges are clamped, not the width: x = 0.75 with width 0.5 on an 800 pixel wide target
    // covers 600 to 800. The max below turns a negative width into an empty rectangle instead of a
    // reversed one.
    const float x0 = std::clamp(m_rect.x, 0.0f, 1.0f), x1 = std::clamp(m_rect.x + m_rect.width, 0.0f, 1.0f);
    const float y0 = std::clamp(m_rect.y, 0.0f, 1.0f), y1 = std::clamp(m_rect.y + m_rect.height, 0.0f, 1.0f);
    const auto w = static_cast<float>(size.x), h = static_cast<float>(size.y);
    return Rect::MinMax(x0 * w, y0 * h, std::max(x0, x1) * w, std::max(y0, y1) * h);
}

void Camera::SetPixelRect(const Rect& pixels) {
    const glm::ivec2 size = TargetSize();
    const float w = size.x > 0 ? static_cast<float>(size.x) : 1.0f;
    const float h = size.y > 0 ? static_cast<float>(size.y) : 1.0f;
    // Stored as fractions of the present size, so the viewport scales along when the target or
    // screen changes size later.
    m_rect = Rect(pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h);
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

glm::mat4 Camera::cameraToWorldMatrix() const {
    const Transform& t = transform();
    return glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
}

glm::mat4 Camera::worldToCameraMatrix() const { return glm::inverse(cameraToWorldMatrix()); }

glm::mat4 Camera::projectionMatrix() const {
    const float a = aspect();
    if (m_orthographic) {
        const float s = m_orthographicSize;
        // The size is half the height: 5 at an aspect of 2 spans -10 to 10 across and -5 to 5 up.
        // Both projections map depth to -1..1, the range OpenGL clips to.
        return glm::orthoLH_NO(-s * a, s * a, -s, s, m_near, m_far);
    }
    return glm::perspectiveLH_NO(glm::radians(m_fieldOfView), a, m_near, m_far);
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    const Rect r = pixelRect();
    const float w = r.width > 0.0f ? r.width : 1.0f, h = r.height > 0.0f ? r.height : 1.0f;
    return {(screen.x - r.x) / w, (screen.y - r.y) / h, screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    const Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const float ndcX = viewport.x * 2.0f - 1.0f, ndcY = viewport.y * 2.0f - 1.0f;
    const float a = aspect();
    glm::vec3 local;
    if (m_orthographic) {
        local = {ndcX * m_orthographicSize * a, ndcY * m_orthographicSize, viewport.z};
    } else {
        // At distance z half the view is tan(fov / 2) * z high. With 60 degrees and z = 10 that is
        // 5.77, so viewport y = 1 lies 5.77 above the centre. WorldToViewportPoint divides by the
        // same terms to go back.
        const float tanHalf = std::tan(glm::radians(m_fieldOfView) * 0.5f);
        local = {ndcX * tanHalf * a * viewport.z, ndcY * tanHalf * viewport.z, viewport.z};
    }
    return glm::vec3(cameraToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec3 c = glm::vec3(worldToCameraMatrix() * glm::vec4(world, 1.0f));
    const float a = aspect();
    float ndcX, ndcY;
    if (m_orthographic) {
        ndcX = c.x / (m_orthographicSize * a);
        ndcY = c.y / m_orthographicSize;
    } else {
        const float tanHalf = std::tan(glm::radians(m_fieldOfView) * 0.5f);
        ndcX = c.x / (c.z * tanHalf * a);
        ndcY = c.y / (c.z * tanHalf);
    }
    // z is returned as the plain distance, so a caller can tell a point behind the camera by its
    // negative z; in perspective its x and y come out mirrored.
    return {(ndcX + 1.0f) * 0.5f, (ndcY + 1.0f) * 0.5f, c.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
    const glm::vec3 origin = ViewportToWorldPoint(glm::vec3(viewport, m_near));
    if (m_orthographic) return Ray(origin, transform().Forward());
    // The point on the near plane minus the eye gives the direction, so the near distance must not
    // be zero. Distances along the ray count from the near plane, not from the eye.
    return Ray(origin, origin - transform().Position());
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    return ViewportPointToRay(glm::vec2(ScreenToViewportPoint(glm::vec3(screen, 0.0f))));
}

void Camera::Render() {
    if (!IsAlive()) return;
    // BeginWork drops the cached GL state, which other code may have changed since the last
    // drawing.
    detail::GlDevice::BeginWork();
    detail::RenderCamera(*this, nullptr);
}

}  // namespace engine
