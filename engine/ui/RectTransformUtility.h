#pragma once
// Screen-space questions about rectangles: where a screen point falls in a
// rectangle, whether it is inside, and where a world point shows on the
// screen, through a camera's ray or, without a camera, straight along +z
// (the overlay canvases' world is the screen in pixels).

#include <optional>

#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Ray.h"

namespace engine::ui {

class RectTransform;

class RectTransformUtility {
public:
    // The point in the rectangle's own space (the pivot at the origin)
    // where the ray through the screen point meets the rectangle's plane.
    // Nothing when the ray runs parallel to the plane.
    static std::optional<glm::vec2> ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                       glm::vec2 screenPoint,
                                                                       const Camera* camera = nullptr);
    static std::optional<glm::vec3> ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                                       glm::vec2 screenPoint,
                                                                       const Camera* camera = nullptr);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint,
                                             const Camera* camera = nullptr);
    static glm::vec2 WorldToScreenPoint(const Camera* camera, glm::vec3 world);
    static Ray ScreenPointToRay(const Camera* camera, glm::vec2 screenPoint);
};

}  // namespace engine::ui
