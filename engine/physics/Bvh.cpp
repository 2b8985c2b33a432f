/*
 * Builds a binary tree of boxes by splitting the items at the median, and later updates the boxes
 * without changing that tree. Nodes sit in one array, and leaves refer to ranges of m_items, a
 * permutation of the caller's indices. Build must therefore run before Refit, and again whenever
 * the number or numbering of the items changes. After large movements a refitted tree still
 * encloses its items, but its boxes may overlap more and cost more visits.
 */
#include "engine/physics/Bvh.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace engine::detail {
namespace {
constexpr int kLeafItems = 4;
}

void Bvh::Build(const std::vector<Bounds>& boxes) {
    m_nodes.clear();
    m_items.resize(boxes.size());
    std::iota(m_items.begin(), m_items.end(), 0);
    if (boxes.empty()) return;
    std::vector<glm::vec3> centers(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) centers[i] = boxes[i].center;
    // Splitting starts at five items, so with more than one leaf each holds at least two. That
    // allows at most n / 2 leaves and fewer than n nodes.
    m_nodes.reserve(boxes.size() / 2 * 2 + 1);
    m_nodes.push_back({});
    BuildNode(0, boxes, centers, 0, static_cast<int>(boxes.size()));
}

void Bvh::BuildNode(int index, const std::vector<Bounds>& boxes, const std::vector<glm::vec3>& centers, int first,
                    int count) {
    // Starts as an inverted box, so the first item replaces both corners.
    glm::vec3 lo(std::numeric_limits<float>::infinity()), hi(-std::numeric_limits<float>::infinity());
    glm::vec3 cLo = lo, cHi = hi;
    for (int i = first; i < first + count; ++i) {
        const auto item = static_cast<std::size_t>(m_items[static_cast<std::size_t>(i)]);
        lo = glm::min(lo, boxes[item].min());
        hi = glm::max(hi, boxes[item].max());
        cLo = glm::min(cLo, centers[item]);
        cHi = glm::max(cHi, centers[item]);
    }
    // Nodes are addressed by index throughout, because a push_back may move the array and would
    // leave a reference dangling.
    m_nodes[static_cast<std::size_t>(index)].lo = lo;
    m_nodes[static_cast<std::size_t>(index)].hi = hi;
    if (count <= kLeafItems) {
        m_nodes[static_cast<std::size_t>(index)].leftOrFirst = first;
        m_nodes[static_cast<std::size_t>(index)].count = count;
        return;
    }
    // Halves along the longest side of the centres' box.
    const glm::vec3 extent = cHi - cLo;
    int axis = 0;
    if (extent.y > extent[axis]) axis = 1;
    if (extent.z > extent[axis]) axis = 2;
    // Halving by count, not by position, makes progress even when all centres coincide and keeps
    // the tree shallow: 1000 items reach leaf size after 8 splits. The fixed stack in Traverse
    // depends on this.
    const int mid = first + count / 2;
    auto begin = m_items.begin() + first;
    // Only the partition around mid matters, so a full sort is not needed.
    std::nth_element(begin, m_items.begin() + mid, begin + count, [&](int a, int b) {
        return centers[static_cast<std::size_t>(a)][axis] < centers[static_cast<std::size_t>(b)][axis];
    });
    const int left = static_cast<int>(m_nodes.size());
    // Both children are added before either is built, which keeps them adjacent; the right child
    // is found as left + 1.
    m_nodes.push_back({});
    m_nodes.push_back({});
    m_nodes[static_cast<std::size_t>(index)].leftOrFirst = left;
    m_nodes[static_cast<std::size_t>(index)].count = 0;
    BuildNode(left, boxes, centers, first, mid - first);
    BuildNode(left + 1, boxes, centers, mid, first + count - mid);
}

void Bvh::Refit(const std::vector<Bounds>& boxes) {
    if (!m_nodes.empty()) RefitNode(0, boxes);
}

void Bvh::RefitNode(int index, const std::vector<Bounds>& boxes) {
    Node& n = m_nodes[static_cast<std::size_t>(index)];
    if (n.count > 0) {
        glm::vec3 lo(std::numeric_limits<float>::infinity()), hi(-std::numeric_limits<float>::infinity());
        for (int i = 0; i < n.count; ++i) {
            // boxes is indexed by the item numbers given to Build, so it must cover all of them.
            const Bounds& b = boxes[static_cast<std::size_t>(m_items[static_cast<std::size_t>(n.leftOrFirst + i)])];
            lo = glm::min(lo, b.min());
            hi = glm::max(hi, b.max());
        }
        n.lo = lo;
        n.hi = hi;
        return;
    }
    const int left = n.leftOrFirst;
    // Children go first, since the parent's box is the union of theirs.
    RefitNode(left, boxes);
    RefitNode(left + 1, boxes);
    Node& m = m_nodes[static_cast<std::size_t>(index)];
    const Node& l = m_nodes[static_cast<std::size_t>(left)];
    const Node& r = m_nodes[static_cast<std::size_t>(left + 1)];
    m.lo = glm::min(l.lo, r.lo);
    m.hi = glm::max(l.hi, r.hi);
}

}  // namespace engine::detail
