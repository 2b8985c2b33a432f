#pragma once
// A box in the object's local space: a centre and a size. A size of zero
// along an axis makes a flat rectangle, which rays still hit. Without a
// size of its own the box takes the bounds of the object's mesh (its
// MeshFilter) when it wakes, else a unit cube.

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    const glm::vec3& center() const { return m_center; }
    void SetCenter(const glm::vec3& center);
    const glm::vec3& size() const { return m_size; }
    // Negative sizes count as their absolute value.
    void SetSize(const glm::vec3& size);

    Bounds LocalBounds() const override;
    bool IntersectLocal(const glm::vec3& origin, const glm::vec3& direction, float maxT, bool mirrored,
                        detail::LocalHit& hit) const override;

    void Awake() override;

private:
    glm::vec3 m_center{0.0f};
    glm::vec3 m_size{1.0f};
    bool m_shapeSet = false;
};

}  // namespace engine
