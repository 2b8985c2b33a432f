#include "engine/physics/MeshCollider.h"

#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "engine/runtime/GameObject.h"

namespace engine {

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    m_mesh = std::move(mesh);
    ShapeChanged();
}

void MeshCollider::Awake() {
    if (m_mesh) return;
    if (auto* filter = gameObject().GetComponent<MeshFilter>(); filter && filter->sharedMesh()) {
        SetSharedMesh(filter->sharedMesh());
    }
}

std::uint64_t MeshCollider::ShapeRevision() const {
    const Mesh* mesh = m_mesh.get();
    const std::uint64_t revision = mesh ? mesh->Revision() : 0;
    if (mesh != m_seenMesh || revision != m_seenMeshRevision) {
        m_seenMesh = mesh;
        m_seenMeshRevision = revision;
        ++m_meshChanges;
    }
    // Both counters only grow, so their sum changes whenever either does.
    return Collider::ShapeRevision() + m_meshChanges;
}

Bounds MeshCollider::LocalBounds() const { return m_mesh ? m_mesh->GetBounds() : Bounds(); }

bool MeshCollider::IntersectLocal(const glm::vec3& o, const glm::vec3& d, float maxT, bool mirrored,
                                  detail::LocalHit& hit) const {
    if (!m_mesh || !m_mesh->IsValid()) return false;
    // The direction's length does not change whether the box is met.
    if (!m_mesh->GetBounds().IntersectRay(Ray(o, d))) return false;
    const auto& v = m_mesh->Vertices();
    const auto& tri = m_mesh->Triangles();
    const auto& uvs = m_mesh->UVs();
    const bool backfaces = Physics::QueriesHitBackfaces();
    // Barycentric tolerance, so that a ray on the shared edge of two
    // triangles hits one of them.
    constexpr float kEdge = 1e-6f;
    bool found = false;
    float best = maxT;
    for (std::size_t i = 0; i + 2 < tri.size(); i += 3) {
        const glm::vec3& v0 = v[static_cast<std::size_t>(tri[i])];
        const glm::vec3& v1 = v[static_cast<std::size_t>(tri[i + 1])];
        const glm::vec3& v2 = v[static_cast<std::size_t>(tri[i + 2])];
        const glm::vec3 e1 = v1 - v0, e2 = v2 - v0;
        const glm::vec3 p = glm::cross(d, e2);
        const float det = glm::dot(e1, p);
        if (std::fabs(det) < 1e-12f) continue;
        // det > 0: the corners appear clockwise from the ray's origin, the
        // face looks at it (a mirroring transform turns that around).
        const bool front = mirrored ? det < 0.0f : det > 0.0f;
        if (!front && !backfaces) continue;
        const float inv = 1.0f / det;
        const glm::vec3 s = o - v0;
        const float u = glm::dot(s, p) * inv;
        if (u < -kEdge || u > 1.0f + kEdge) continue;
        const glm::vec3 q = glm::cross(s, e1);
        const float w = glm::dot(d, q) * inv;
        if (w < -kEdge || u + w > 1.0f + kEdge) continue;
        const float t = glm::dot(e2, q) * inv;
        if (t < 0.0f || t > best) continue;
        best = t;
        found = true;
        hit = detail::LocalHit();
        hit.t = t;
        // The normal of the side the ray comes from.
        glm::vec3 n = glm::cross(e1, e2);
        if (det < 0.0f) n = -n;
        const float length = glm::length(n);
        hit.normal = length > 0.0f ? n / length : glm::vec3(0.0f);
        const float b0 = 1.0f - u - w;
        hit.barycentric = glm::vec3(b0, u, w);
        hit.triangle = static_cast<int>(i / 3);
        if (!uvs.empty()) {
            hit.uv = uvs[static_cast<std::size_t>(tri[i])] * b0 + uvs[static_cast<std::size_t>(tri[i + 1])] * u +
                     uvs[static_cast<std::size_t>(tri[i + 2])] * w;
        }
    }
    return found;
}

}  // namespace engine
