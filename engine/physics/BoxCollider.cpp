/*
 * Keeps a box as centre and size and intersects local rays with it by clipping the ray against the
 * three pairs of faces. Explicit setters take precedence over the mesh bounds that Awake would
 * copy, and each shape change is reported through ShapeChanged.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>
#include <limits>

#include "engine/render/MeshFilter.h"
#include "engine/runtime/GameObject.h"

namespace engine {

void BoxCollider::SetCenter(const glm::vec3& center) {
    m_center = center;
    // One flag covers both values: setting only the centre before Awake also keeps the default
    // size instead of the mesh's.
    m_shapeSet = true;
    ShapeChanged();
}

void BoxCollider::SetSize(const glm::vec3& size) {
    // A non-negative size keeps lo at or below hi in IntersectLocal.
    m_size = glm::abs(size);
    m_shapeSet = true;
    ShapeChanged();
}

void BoxCollider::Awake() {
    if (m_shapeSet) return;
    if (auto* filter = gameObject().GetComponent<MeshFilter>(); filter && filter->sharedMesh()) {
        const Bounds b = filter->sharedMesh()->GetBounds();
        m_center = b.center;
        m_size = b.size();
        ShapeChanged();
    }
}

Bounds BoxCollider::LocalBounds() const { return Bounds(m_center, m_size); }

bool BoxCollider::IntersectLocal(const glm::vec3& o, const glm::vec3& d, float maxT, bool, detail::LocalHit& hit) const {
    const glm::vec3 lo = m_center - m_size * 0.5f, hi = m_center + m_size * 0.5f;
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    int nearAxis = -1;
    float nearSign = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        // A parallel ray never crosses these two faces, so it only has to lie between them;
        // dividing by zero could produce NaN.
        if (d[axis] == 0.0f) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return false;
            continue;
        }
        const float inv = 1.0f / d[axis];
        float t1 = (lo[axis] - o[axis]) * inv, t2 = (hi[axis] - o[axis]) * inv;
        // The ray enters through the lower face when it travels toward
        // +axis, else through the upper one.
        const float sign = d[axis] > 0.0f ? -1.0f : 1.0f;
        if (t1 > t2) std::swap(t1, t2);
        // The last face plane entered decides the hit and its normal. For the unit cube, a ray
        // from x = -5 along +x enters at 4.5, leaves at 5.5 and gets the normal -x.
        if (t1 > tNear) {
            tNear = t1;
            nearAxis = axis;
            nearSign = sign;
        }
        if (t2 < tFar) tFar = t2;
        if (tNear > tFar) return false;
    }
    // A ray that starts inside the box does not hit it.
    if (nearAxis < 0 || tNear < 0.0f || tNear > maxT) return false;
    // The reset leaves uv, barycentric and triangle at their defaults, as a box supplies none of
    // them.
    hit = detail::LocalHit();
    hit.t = tNear;
    hit.normal = glm::vec3(0.0f);
    hit.normal[nearAxis] = nearSign;
    return true;
}

}  // namespace engine
