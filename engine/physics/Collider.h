#pragma once
// The base of the shapes ray casts test. A collider takes part while it is
// enabled and its object active; its object's layer decides which layer
// masks see it and its tag is there for the caller to test.

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/physics/RaycastHit.h"
#include "engine/render/Bounds.h"
#include "engine/render/Ray.h"
#include "engine/runtime/Component.h"

namespace engine {

namespace detail {
// Where a collider stood when the ray-cast structure was last brought up to date.
struct ColliderPose {
    std::uint64_t transformRevision = 0;
    std::uint64_t shapeRevision = 0;
    glm::mat4 localToWorld{1.0f};
    glm::mat4 worldToLocal{1.0f};
    Bounds worldBounds;
    bool mirrored = false;  // the transform turns the shape inside out (negative scale)
};

// A hit in the collider's own space: t is the distance along the world ray.
struct LocalHit {
    float t = 0.0f;
    glm::vec3 normal{0.0f};  // local, pointing out of the face hit
    glm::vec2 uv{0.0f};
    glm::vec3 barycentric{0.0f};
    int triangle = -1;
};
}  // namespace detail

class Collider : public Component {
public:
    ~Collider() override;

    // The shape's box in world space.
    Bounds bounds() const;
    // Casts the ray against this collider alone.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    // The shape's box in the object's local space.
    virtual Bounds LocalBounds() const = 0;
    // Intersects a ray given in local space (origin, and the world ray's
    // unit direction carried into local space, so t stays a world distance).
    virtual bool IntersectLocal(const glm::vec3& origin, const glm::vec3& direction, float maxT, bool mirrored,
                                detail::LocalHit& hit) const = 0;
    // Changes whenever the shape changes (sizes, mesh contents).
    virtual std::uint64_t ShapeRevision() const { return m_shapeRevision; }
    // Whether the shape follows data that can change behind the collider's back (a mesh).
    virtual bool FollowsMesh() const { return false; }

    void OnEnable() override;
    void OnDisable() override;

    // Internal: the ray-cast structure's bookkeeping.
    detail::ColliderPose& Pose() const { return m_pose; }
    int& WorldIndex() { return m_worldIndex; }
    // Internal: turns a local hit into a world one.
    void FillHit(const detail::ColliderPose& pose, const glm::vec3& worldOrigin, const glm::vec3& worldDirection,
                 const detail::LocalHit& local, RaycastHit& hit) const;

protected:
    void ShapeChanged();

private:
    std::uint64_t m_shapeRevision = 1;
    int m_worldIndex = -1;
    mutable detail::ColliderPose m_pose;
};

}  // namespace engine
