/*
 * Keeps one shared list of the colliders taking part, caches each one's matrices and world box,
 * and answers ray casts from a tree over those boxes. Add and Remove edit the list and, like
 * MarkShapeChanged, raise a flag; Sync does the remaining work, and the casts run it before they
 * walk the tree. The walk hands over indices into the list, so list, boxes and tree must keep the
 * same order. Each candidate is then tested in its own local space with the cached pose.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Bvh.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

namespace engine {
namespace {

struct World {
    std::vector<Collider*> colliders;
    std::vector<Collider*> meshFollowers;
    std::vector<Bounds> boxes;
    detail::Bvh bvh;
    bool membershipChanged = true;
    bool shapesChanged = false;
    bool synced = false;
    std::uint64_t lastStamp = 0;
    int refits = 0;
    bool hitBackfaces = false;
};

World& W() {
    static World world;
    return world;
}

// A rebuilt tree is kept through this many refits before it is built anew
// (refitting keeps the shape of the tree, which loosens as things move).
constexpr int kRefitsBeforeRebuild = 32;

// The counter every transform change draws its revision from, read by
// making a change of our own to a transform nobody else sees: when the
// result is one more than last time, no other transform changed meanwhile.
std::uint64_t TransformStamp() {
    static Transform probe(nullptr);
    probe.SetLocalPosition(glm::vec3(0.0f));
    return probe.Revision();
}

// Refreshes all that a cast reads from the cache. The two revisions stored last are what
// PoseIsStale compares, so they have to describe the same state as the matrices.
void UpdatePose(const Collider& c) {
    detail::ColliderPose& pose = c.Pose();
    pose.localToWorld = c.transform().LocalToWorldMatrix();
    pose.worldToLocal = glm::inverse(pose.localToWorld);
    // A negative determinant means the scale mirrors the shape and so reverses the winding of its
    // triangles: (-1, 1, 1) gives -1, while (-1, -1, 1) gives +1 and counts as unmirrored.
    pose.mirrored = glm::determinant(glm::mat3(pose.localToWorld)) < 0.0f;
    pose.worldBounds = c.LocalBounds().Transformed(pose.localToWorld);
    pose.transformRevision = c.transform().Revision();
    pose.shapeRevision = c.ShapeRevision();
}

bool PoseIsStale(const Collider& c) {
    const detail::ColliderPose& pose = c.Pose();
    return pose.transformRevision != c.transform().Revision() || pose.shapeRevision != c.ShapeRevision();
}

void Sync() {
    World& w = W();
    const std::uint64_t stamp = TransformStamp();
    // Each call of TransformStamp uses up one revision itself. If the last stamp was 40 and no
    // transform changed, this one is 41; a single change in between makes it 42 and sends every
    // collider through the stale check.
    const bool transformsMoved = !w.synced || stamp != w.lastStamp + 1;
    w.lastStamp = stamp;
    w.synced = true;
    if (w.membershipChanged) {
        w.meshFollowers.clear();
        for (Collider* c : w.colliders) {
            if (c->FollowsMesh()) w.meshFollowers.push_back(c);
        }
    }
    bool changed = false;
    if (transformsMoved || w.membershipChanged || w.shapesChanged) {
        for (Collider* c : w.colliders) {
            if (PoseIsStale(*c)) {
                UpdatePose(*c);
                changed = true;
            }
        }
    } else {
        // Nothing moved; only a mesh's contents may have changed.
        for (Collider* c : w.meshFollowers) {
            if (PoseIsStale(*c)) {
                UpdatePose(*c);
                changed = true;
            }
        }
    }
    w.shapesChanged = false;
    if (!changed && !w.membershipChanged) return;
    w.boxes.resize(w.colliders.size());
    for (std::size_t i = 0; i < w.colliders.size(); ++i) w.boxes[i] = w.colliders[i]->Pose().worldBounds;
    // A changed list renumbers the items, so it forces a rebuild. Otherwise 32 refits go by and
    // the next sync that finds a change builds anew.
    if (w.membershipChanged || ++w.refits > kRefitsBeforeRebuild) {
        w.bvh.Build(w.boxes);
        w.refits = 0;
    } else {
        w.bvh.Refit(w.boxes);
    }
    w.membershipChanged = false;
}

// Rejects rays that cannot be cast and yields the unit direction. With unit length the ray
// parameter t is a distance in world units, which the comparison with maxDistance relies on.
bool UsableRay(const Ray& ray, float maxDistance, glm::vec3& direction) {
    if (!(maxDistance >= 0.0f)) return false;  // also NaN
    const float length = glm::length(ray.direction);
    if (!(length > 0.0f) || !std::isfinite(length)) return false;
    if (!std::isfinite(ray.origin.x) || !std::isfinite(ray.origin.y) || !std::isfinite(ray.origin.z)) return false;
    direction = ray.direction / length;
    return true;
}

// Casts against one collider of the tree with its cached pose.
bool CastOne(const Collider& c, const glm::vec3& origin, const glm::vec3& direction, float maxT,
             detail::LocalHit& local) {
    const detail::ColliderPose& pose = c.Pose();
    const glm::vec3 o = glm::vec3(pose.worldToLocal * glm::vec4(origin, 1.0f));
    // The local direction is not normalized, so t means the same in both spaces. For an object
    // scaled by 2, (0, 0, 1) becomes (0, 0, 0.5); a face 1 local unit ahead is hit at t = 2, its
    // world distance.
    const glm::vec3 d = glm::mat3(pose.worldToLocal) * direction;
    return c.IntersectLocal(o, d, maxT, pose.mirrored, local);
}

}  // namespace

void Physics::Add(Collider& collider) {
    World& w = W();
    if (collider.WorldIndex() >= 0) return;
    collider.WorldIndex() = static_cast<int>(w.colliders.size());
    w.colliders.push_back(&collider);
    w.membershipChanged = true;
}

void Physics::Remove(Collider& collider) {
    World& w = W();
    const int index = collider.WorldIndex();
    if (index < 0) return;
    const auto i = static_cast<std::size_t>(index);
    if (i < w.colliders.size() && w.colliders[i] == &collider) {
        // The last collider fills the gap, so nothing else has to shift, and its stored index must
        // follow it. If the removed collider is itself the last, it gets its own index back here
        // and loses it below.
        w.colliders[i] = w.colliders.back();
        w.colliders[i]->WorldIndex() = index;
        w.colliders.pop_back();
    }
    collider.WorldIndex() = -1;
    w.membershipChanged = true;
}

void Physics::MarkShapeChanged() { W().shapesChanged = true; }

int Physics::ColliderCount() { return static_cast<int>(W().colliders.size()); }

bool Physics::QueriesHitBackfaces() { return W().hitBackfaces; }
void Physics::SetQueriesHitBackfaces(bool value) { W().hitBackfaces = value; }

void Physics::SyncTransforms() { Sync(); }

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    glm::vec3 direction;
    if (!UsableRay(ray, maxDistance, direction)) return false;
    Sync();
    World& w = W();
    bool found = false;
    float best = maxDistance;
    // The callback lowers limit to each accepted hit's distance, so later colliders are tested
    // only up to there. The caller's hit is written only when something is struck; a miss leaves
    // it as it was.
    w.bvh.Traverse(ray.origin, direction, best, [&](int item, float& limit) {
        const Collider& c = *w.colliders[static_cast<std::size_t>(item)];
        if (!LayerMask::Contains(layerMask, c.gameObject().Layer())) return;
        detail::LocalHit local;
        if (!CastOne(c, ray.origin, direction, limit, local)) return;
        // Of equally near hits the first found stays.
        if (found && !(local.t < hit.distance)) return;
        c.FillHit(c.Pose(), ray.origin, direction, local, hit);
        found = true;
        limit = local.t;
    });
    return found;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    RaycastHit hit;
    return Raycast(ray, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    glm::vec3 direction;
    if (!UsableRay(ray, maxDistance, direction)) return hits;
    Sync();
    World& w = W();
    float limit = maxDistance;
    // bound is never lowered here, so farther colliders are still reported after a near one.
    w.bvh.Traverse(ray.origin, direction, limit, [&](int item, float& bound) {
        const Collider& c = *w.colliders[static_cast<std::size_t>(item)];
        if (!LayerMask::Contains(layerMask, c.gameObject().Layer())) return;
        detail::LocalHit local;
        if (!CastOne(c, ray.origin, direction, bound, local)) return;
        RaycastHit hit;
        c.FillHit(c.Pose(), ray.origin, direction, local, hit);
        hits.push_back(hit);
    });
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

}  // namespace engine
