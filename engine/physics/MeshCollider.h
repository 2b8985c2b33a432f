#pragma once
// A collider shaped by a mesh's triangles (for example a quad) that also
// reports the texture coordinate of the point hit. Without a mesh of its
// own it takes the mesh of the object's MeshFilter when it wakes. Rays hit
// the faces that look toward them (clockwise corners seen from the ray's
// origin) unless Physics::SetQueriesHitBackfaces is on.

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshCollider : public Collider {
public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return m_mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);

    Bounds LocalBounds() const override;
    bool IntersectLocal(const glm::vec3& origin, const glm::vec3& direction, float maxT, bool mirrored,
                        detail::LocalHit& hit) const override;
    std::uint64_t ShapeRevision() const override;
    bool FollowsMesh() const override { return true; }

    void Awake() override;

private:
    std::shared_ptr<Mesh> m_mesh;
    // Counts changes of the mesh's contents as seen by ShapeRevision.
    mutable const Mesh* m_seenMesh = nullptr;
    mutable std::uint64_t m_seenMeshRevision = 0;
    mutable std::uint64_t m_meshChanges = 0;
};

}  // namespace engine
