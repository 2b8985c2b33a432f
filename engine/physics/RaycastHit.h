#pragma once
// What a ray cast found: the point, the surface normal, the distance along
// the ray, the collider, and for a mesh collider the triangle and the
// texture coordinate at the point.

#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;
class Transform;

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    // Mesh colliders only; (0, 0) and -1 for the others.
    glm::vec2 textureCoord{0.0f};
    glm::vec3 barycentricCoordinate{0.0f};
    int triangleIndex = -1;
    Collider* collider = nullptr;

    Transform* transform() const;
    GameObject* gameObject() const;
};

}  // namespace engine
