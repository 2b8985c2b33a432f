/*
 * Grows axis-aligned boxes, tests points and rays against them and carries them through a matrix,
 * working from the corners min() and max() for all but the last.
 */
#include "engine/render/Bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

void Bounds::Encapsulate(const glm::vec3& point) {
    const glm::vec3 lo = glm::min(min(), point);
    const glm::vec3 hi = glm::max(max(), point);
    *this = FromMinMax(lo, hi);
}

void Bounds::Encapsulate(const Bounds& other) {
    const glm::vec3 lo = glm::min(min(), other.min());
    const glm::vec3 hi = glm::max(max(), other.max());
    *this = FromMinMax(lo, hi);
}

bool Bounds::Contains(const glm::vec3& p) const {
    const glm::vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::IntersectRay(const Ray& ray, float* distance) const {
    const glm::vec3 lo = min(), hi = max();
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    // Each axis narrows the stretch of the ray that lies between its two faces. An x stretch of 2
    // to 5 and a y stretch of 4 to 9 leave 4 to 5; a y stretch that begins at 6 leaves nothing.
    for (int axis = 0; axis < 3; ++axis) {
        const float o = ray.origin[axis], d = ray.direction[axis];
        // A parallel ray is settled apart, as an origin lying on a face would give 0 / 0.
        if (d == 0.0f) {
            if (o < lo[axis] || o > hi[axis]) return false;
            continue;
        }
        float t1 = (lo[axis] - o) / d, t2 = (hi[axis] - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        tNear = std::max(tNear, t1);
        tFar = std::min(tFar, t2);
        if (tNear > tFar) return false;
    }
    if (tFar < 0.0f) return false;
    if (distance) *distance = std::max(tNear, 0.0f);
    return true;
}

Bounds Bounds::Transformed(const glm::mat4& m) const {
    // The new extents are the absolute linear part applied to the old ones.
    const glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.0f));
    glm::vec3 e(0.0f);
    // Turning extents (1, 1, 0) by 45 degrees about z gives 0.707 + 0.707 = 1.414 for both x and
    // y.
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) e[row] += std::fabs(m[col][row]) * extents[col];
    }
    Bounds b;
    b.center = c;
    b.extents = e;
    return b;
}

}  // namespace engine
