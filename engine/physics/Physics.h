#pragma once
// Ray casts against every enabled collider on an active object.
//
// The casts use a bounding-volume tree over the colliders' world boxes. It
// is brought up to date at the next cast after any transform, collider or
// collider mesh changes, so a cast always sees the scene as it is.

#include <limits>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Layers.h"
#include "engine/render/Ray.h"

namespace engine {

class Physics {
public:
    // Every layer but "Ignore Raycast".
    static constexpr int kDefaultRaycastLayers = ~LayerMask::Bit(LayerMask::kIgnoreRaycast);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest hit within maxDistance on the layers of the mask.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers);
    static bool Raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers);
    // Every hit, nearest first (one per collider).
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              int layerMask = kDefaultRaycastLayers);

    // Brings the tree up to date now (casts do it themselves).
    static void SyncTransforms();

    // Whether mesh colliders are hit from behind their faces (off by default).
    static bool QueriesHitBackfaces();
    static void SetQueriesHitBackfaces(bool value);

    // Colliders taking part.
    static int ColliderCount();

    // Internal: colliders joining and leaving.
    static void Add(Collider& collider);
    static void Remove(Collider& collider);
    static void MarkShapeChanged();
};

}  // namespace engine
