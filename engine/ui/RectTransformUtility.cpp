/*
 * Converts between screen points and rectangles. The containment test builds on the local-point
 * conversion, which builds on the world-point one, so a miss at one step passes on as an empty
 * result or false. With no camera, screen pixels are taken as world units.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/runtime/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, glm::vec2 screenPoint) {
    if (camera) return camera->ScreenPointToRay(screenPoint);
    // Starts far below z = 0 and looks along +z, so on an unrotated rectangle x and y pass through
    // unchanged.
    return Ray(glm::vec3(screenPoint, -100000.0f), glm::vec3(0, 0, 1));
}

glm::vec2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, glm::vec3 world) {
    if (!camera) return {world.x, world.y};
    const glm::vec3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
}

std::optional<glm::vec3> RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                                                  glm::vec2 screenPoint,
                                                                                  const Camera* camera) {
    const Ray ray = ScreenPointToRay(camera, screenPoint);
    rect.GetRect();  // brings the Transform up to date
    const Transform& t = rect.transform();
    const glm::vec3 normal = t.Rotation() * glm::vec3(0, 0, -1);
    const glm::vec3 point = t.Position();
    const float denominator = glm::dot(ray.direction, normal);
    // A ray parallel to the plane has no single crossing point, and dividing by a value near zero
    // would blow up.
    if (std::fabs(denominator) < 1e-6f) return std::nullopt;
    const float distance = glm::dot(point - ray.origin, normal) / denominator;
    return ray.origin + ray.direction * distance;
}

std::optional<glm::vec2> RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                                  glm::vec2 screenPoint,
                                                                                  const Camera* camera) {
    const auto world = ScreenPointToWorldPointInRectangle(rect, screenPoint, camera);
    if (!world) return std::nullopt;
    const glm::vec3 local = rect.transform().InverseTransformPoint(*world);
    // Infinity or NaN from the inverse transform counts as no hit.
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) return std::nullopt;
    return glm::vec2(local.x, local.y);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint,
                                                        const Camera* camera) {
    const auto local = ScreenPointToLocalPointInRectangle(rect, screenPoint, camera);
    if (!local) return false;
    // The comparison is made in the rectangle's own space, so rotation and scale are already
    // accounted for; points on the edges count as inside.
    const Rect r = rect.GetRect();
    return local->x >= r.x && local->x <= r.XMax() && local->y >= r.y && local->y <= r.YMax();
}

}  // namespace engine::ui
