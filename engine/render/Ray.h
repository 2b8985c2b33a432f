#pragma once
// A half line: an origin and a unit direction.

#include <glm/glm.hpp>

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    // The direction is normalized; a zero direction stays zero (hits nothing).
    Ray(const glm::vec3& o, const glm::vec3& d) : origin(o) {
        const float length = glm::length(d);
        direction = length > 0.0f ? d / length : glm::vec3(0.0f);
    }
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
