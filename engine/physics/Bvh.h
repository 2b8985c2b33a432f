#pragma once
// A bounding-volume tree over boxes, for ray casts. Internal to
// engine/physics.

#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Bounds.h"

namespace engine::detail {

class Bvh {
public:
    // Builds the tree over the boxes (their indices are what leaves hold).
    void Build(const std::vector<Bounds>& boxes);
    // Takes new boxes for the same items, keeping the tree's shape.
    void Refit(const std::vector<Bounds>& boxes);
    bool Empty() const { return m_nodes.empty(); }

    // Visits the items whose boxes the ray meets within the current best
    // distance, nearer boxes first. visit(item, best&) may lower best.
    template <class Visit>
    void Traverse(const glm::vec3& origin, const glm::vec3& direction, float& best, Visit&& visit) const;

private:
    struct Node {
        glm::vec3 lo;
        int leftOrFirst;  // inner: the left child (the right one follows it); leaf: the first item
        glm::vec3 hi;
        int count;  // leaf: items held (> 0); inner: 0
    };
    void BuildNode(int index, const std::vector<Bounds>& boxes, const std::vector<glm::vec3>& centers, int first,
                   int count);
    void RefitNode(int node, const std::vector<Bounds>& boxes);

    static bool Enter(const Node& n, const glm::vec3& o, const glm::vec3& inv, const bool parallel[3], float best,
                      float& entry);

    std::vector<Node> m_nodes;
    std::vector<int> m_items;
};

inline bool Bvh::Enter(const Node& n, const glm::vec3& o, const glm::vec3& inv, const bool parallel[3], float best,
                       float& entry) {
    float tMin = 0.0f, tMax = best;
    for (int axis = 0; axis < 3; ++axis) {
        if (parallel[axis]) {
            if (o[axis] < n.lo[axis] || o[axis] > n.hi[axis]) return false;
            continue;
        }
        float t1 = (n.lo[axis] - o[axis]) * inv[axis];
        float t2 = (n.hi[axis] - o[axis]) * inv[axis];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tMin) tMin = t1;
        if (t2 < tMax) tMax = t2;
        if (tMin > tMax) return false;
    }
    entry = tMin;
    return true;
}

template <class Visit>
void Bvh::Traverse(const glm::vec3& origin, const glm::vec3& direction, float& best, Visit&& visit) const {
    if (m_nodes.empty()) return;
    glm::vec3 inv;
    bool parallel[3];
    for (int axis = 0; axis < 3; ++axis) {
        parallel[axis] = direction[axis] == 0.0f;
        inv[axis] = parallel[axis] ? 0.0f : 1.0f / direction[axis];
    }
    struct Entry {
        int node;
        float t;
    };
    Entry stack[64];
    int top = 0;
    float t = 0.0f;
    if (!Enter(m_nodes[0], origin, inv, parallel, best, t)) return;
    stack[top++] = {0, t};
    while (top > 0) {
        const Entry e = stack[--top];
        if (e.t > best) continue;
        const Node& n = m_nodes[static_cast<std::size_t>(e.node)];
        if (n.count > 0) {
            for (int i = 0; i < n.count; ++i) visit(m_items[static_cast<std::size_t>(n.leftOrFirst + i)], best);
            continue;
        }
        float tl = 0.0f, tr = 0.0f;
        const int left = n.leftOrFirst, right = n.leftOrFirst + 1;
        const bool hitLeft = Enter(m_nodes[static_cast<std::size_t>(left)], origin, inv, parallel, best, tl);
        const bool hitRight = Enter(m_nodes[static_cast<std::size_t>(right)], origin, inv, parallel, best, tr);
        // The nearer child goes on top of the stack.
        if (hitLeft && hitRight) {
            if (tl <= tr) {
                stack[top++] = {right, tr};
                stack[top++] = {left, tl};
            } else {
                stack[top++] = {left, tl};
                stack[top++] = {right, tr};
            }
        } else if (hitLeft) {
            stack[top++] = {left, tl};
        } else if (hitRight) {
            stack[top++] = {right, tr};
        }
    }
}

}  // namespace engine::detail
