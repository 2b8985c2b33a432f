#pragma once
// An axis-aligned box: centre and half size (extents).

#include <glm/glm.hpp>

#include "engine/render/Ray.h"

namespace engine {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    Bounds() = default;
    Bounds(const glm::vec3& c, const glm::vec3& size) : center(c), extents(size * 0.5f) {}
    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) { return Bounds((min + max) * 0.5f, max - min); }

    glm::vec3 size() const { return extents * 2.0f; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }

    // Grows the box to hold the point or the other box.
    void Encapsulate(const glm::vec3& point);
    void Encapsulate(const Bounds& other);
    // Inclusive of the faces.
    bool Contains(const glm::vec3& point) const;
    // The distance along the ray to the box's surface (0 when the origin is
    // inside). Faces of zero thickness count.
    bool IntersectRay(const Ray& ray, float* distance = nullptr) const;
    // The box that holds this box after the transform.
    Bounds Transformed(const glm::mat4& matrix) const;

    friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace engine
