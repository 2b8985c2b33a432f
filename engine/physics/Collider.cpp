/*
 * Connects a shape to the ray-cast world and carries rays and hits between world and local space.
 * Enabling adds the collider to Physics, disabling removes it, and shape changes raise a revision
 * and notify Physics. A single cast moves the ray into local space, lets the derived shape
 * intersect it, and has FillHit turn the result back.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

namespace engine {

Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }
GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

Collider::~Collider() {
    // Normally gone at OnDisable already.
    if (m_worldIndex >= 0) Physics::Remove(*this);
}

void Collider::ShapeChanged() {
    ++m_shapeRevision;
    Physics::MarkShapeChanged();
}

void Collider::OnEnable() { Physics::Add(*this); }
void Collider::OnDisable() { Physics::Remove(*this); }

// Computed from the current transform on each call, not from the stored pose.
Bounds Collider::bounds() const { return LocalBounds().Transformed(transform().LocalToWorldMatrix()); }

void Collider::FillHit(const detail::ColliderPose& pose, const glm::vec3& worldOrigin,
                       const glm::vec3& worldDirection, const detail::LocalHit& local, RaycastHit& hit) const {
    hit.distance = local.t;
    hit.point = worldOrigin + worldDirection * local.t;
    // Normals go to world space by the inverse transpose.
    glm::vec3 n = glm::transpose(glm::mat3(pose.worldToLocal)) * local.normal;
    // Under a scale of (2, 1, 1) the local normal (0.71, 0.71, 0) becomes (0.35, 0.71, 0), and
    // normalizing gives (0.45, 0.89, 0).
    const float length = glm::length(n);
    hit.normal = length > 0.0f ? n / length : glm::vec3(0.0f);
    hit.textureCoord = local.uv;
    hit.barycentricCoordinate = local.barycentric;
    hit.triangleIndex = local.triangle;
    hit.collider = const_cast<Collider*>(this);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    // The negated comparison also rejects a NaN distance.
    if (!IsActiveAndEnabled() || !(maxDistance >= 0.0f) || glm::length(ray.direction) == 0.0f) return false;
    // Uses a fresh pose, so the result does not depend on when m_pose was last updated.
    detail::ColliderPose pose;
    pose.localToWorld = transform().LocalToWorldMatrix();
    pose.worldToLocal = glm::inverse(pose.localToWorld);
    pose.mirrored = glm::determinant(glm::mat3(pose.localToWorld)) < 0.0f;
    const glm::vec3 o = glm::vec3(pose.worldToLocal * glm::vec4(ray.origin, 1.0f));
    // Not normalized on purpose: at scale 2 a unit direction has local length 0.5, so a face 1
    // local unit away gives t = 2, the world distance.
    const glm::vec3 d = glm::mat3(pose.worldToLocal) * ray.direction;
    detail::LocalHit local;
    if (!IntersectLocal(o, d, maxDistance, pose.mirrored, local)) return false;
    FillHit(pose, ray.origin, ray.direction, local, hit);
    return true;
}

}  // namespace engine
