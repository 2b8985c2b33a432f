/*
 * Computes a UI rectangle from anchors, pivot, size delta and anchored position, and writes the
 * resulting local position into the Transform. Reads of the geometry go through Validate, which
 * brings the parent rectangles up to date first and recomputes only when an input has changed.
 * Setters absorb moves made through the Transform, store the value and call Changed, which
 * recomputes and pushes the result to the children. Two process-wide counters drive the caching:
 * one stamps changed rectangles, the other voids cached parent look-ups.
 */
#include "engine/ui/RectTransform.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiParts.h"

namespace engine::ui {
namespace {

std::uint64_t g_rectStamp = 0;
// Moves whenever a rectangle component appears or goes, so cached parent
// look-ups are redone.
std::uint64_t g_rectEpoch = 1;

glm::vec2 XY(const glm::vec3& v) { return {v.x, v.y}; }

}  // namespace

RectTransform::RectTransform() : UiBehaviour(kRoleRect) { ++g_rectEpoch; }

RectTransform::~RectTransform() { ++g_rectEpoch; }

RectTransform* RectTransform::Of(GameObject& object) {
    if (RectTransform* rect = PartsOf(object).rect; rect && rect->IsAlive()) return rect;
    return object.AddComponent<RectTransform>();
}

GameObject* CreateUiObject(std::string name, GameObject* parent, bool active) {
    GameObject* object = GameObject::Create(std::move(name), parent, active);
    object->AddComponent<RectTransform>();
    return object;
}

void RectTransform::Awake() {
    ++g_rectEpoch;
    m_awake = true;
    Commit();
}

void RectTransform::OnEnable() { MarkUiChanged(); }
void RectTransform::OnDisable() { MarkUiChanged(); }

void RectTransform::OnDestroy() {
    ++g_rectEpoch;
    MarkUiChanged();
}

const RectTransform* RectTransform::LookupParent(Transform* parent) const {
    // The epoch is compared before the cached pointer is followed. Destroying a rectangle moves
    // the epoch, so a pointer to a deleted one is not dereferenced here. A null result is cached
    // as well.
    if (parent == m_lookupParent && m_lookupEpoch == g_rectEpoch &&
        (!m_lookupResult || m_lookupResult->IsAlive()))
        return m_lookupResult;
    m_lookupParent = parent;
    m_lookupEpoch = g_rectEpoch;
    m_lookupResult = nullptr;
    if (parent) {
        RectTransform* rect = PartsOf(parent->gameObject()).rect;
        if (rect && rect->IsAlive()) m_lookupResult = rect;
    }
    return m_lookupResult;
}

RectTransform* RectTransform::ParentRect() const {
    return const_cast<RectTransform*>(LookupParent(transform().Parent()));
}

// Validates the parent rectangle before testing its own cache, so a resized ancestor shows up as a
// different parent stamp. A driven rectangle consults its canvas instead and ignores any parent
// rectangle.
void RectTransform::Validate() const {
    if (m_driver) m_driver->UpdateDriven(const_cast<RectTransform&>(*this));
    Transform* parent = transform().Parent();
    const RectTransform* parentRect = m_driver ? nullptr : LookupParent(parent);
    std::uint64_t parentStamp = 0;
    if (parentRect) {
        parentRect->Validate();
        parentStamp = parentRect->m_rectStamp;
    }
    // A difference from the position last written reveals a move made directly on the Transform; z
    // is left out because the rectangle does not control it.
    const glm::vec3& local = transform().LocalPosition();
    if (!m_dirty && parent == m_layoutParent && parentStamp == m_parentStamp && local.x == m_written.x &&
        local.y == m_written.y)
        return;
    Recompute(parentRect, parent);
}

void RectTransform::Recompute(const RectTransform* parentRect, Transform* parentTransform) const {
    const Rect parent = parentRect ? parentRect->m_rect : Rect{};
    const glm::vec3 local = transform().LocalPosition();
    // The point the anchored position is measured from. With a parent spanning -100 to 100,
    // anchors 0 and 1 and pivot 0.5 it is -100 + 200 * 0.5 = 0; with both anchors at 0 it is -100.
    const glm::vec2 reference = parent.Min() + parent.Size() * glm::mix(m_anchorMin, m_anchorMax, m_pivot);
    if (m_first) {
        // Values set before the first computation win; otherwise the
        // rectangle takes over where the Transform stands.
        if (!m_fromValues) m_anchoredPosition = XY(local) - reference;
        m_first = false;
    } else if (parentTransform != m_layoutParent) {
        // Moved to another parent: the Transform's values stand.
        m_anchoredPosition = XY(local) - reference;
    } else if (local.x != m_written.x || local.y != m_written.y) {
        // Moved through the Transform: the anchored position moves with it.
        m_anchoredPosition += XY(local) - m_written;
    }
    // Anchors set apart stretch with the parent: across 200 units, anchors 0 and 1 with a size
    // delta of -20 give 180, and pivot 0.5 places the rectangle from -90 to 90.
    const glm::vec2 size = parent.Size() * (m_anchorMax - m_anchorMin) + m_sizeDelta;
    const Rect rect{-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
    const glm::vec2 position = reference + m_anchoredPosition;
    if (position.x != local.x || position.y != local.y) transform().SetLocalPosition({position, local.z});
    m_written = position;
    const bool sizeChanged = rect.Size() != m_rect.Size();
    // The stamp tells children whether to recompute. It follows the rectangle in its own space, so
    // a move alone leaves it unchanged; 0 means never computed.
    if (rect != m_rect || m_rectStamp == 0) {
        m_rect = rect;
        m_rectStamp = ++g_rectStamp;
    }
    m_parentStamp = parentRect ? parentRect->m_rectStamp : 0;
    m_layoutParent = parentTransform;
    m_dirty = false;
    if (sizeChanged) DimensionsChanged();
}

void RectTransform::DimensionsChanged() const {
    MarkUiChanged();
    if (m_layoutListeners > 0) LayoutRebuilder::MarkLayoutForRebuild(const_cast<RectTransform*>(this));
}

void RectTransform::PropagateToChildren() const {
    for (Transform* child : transform().Children()) {
        GameObject& object = child->gameObject();
        if (!object.IsAlive()) continue;
        RectTransform* rect = PartsOf(object).rect;
        if (!rect || !rect->IsAlive()) continue;
        const std::uint64_t before = rect->m_rectStamp;
        rect->Validate();
        // A child whose rectangle kept its stamp gives its own children nothing new to follow, so
        // the descent stops there.
        if (rect->m_rectStamp != before) rect->PropagateToChildren();
    }
}

void RectTransform::Commit() {
    const std::uint64_t before = m_rectStamp;
    Validate();
    if (m_rectStamp != before) PropagateToChildren();
}

void RectTransform::Refresh() { Commit(); }

// Before Awake the values are only recorded; m_fromValues makes the first computation keep them
// rather than adopt the Transform's position.
void RectTransform::Changed() {
    m_dirty = true;
    MarkUiChanged();
    if (!m_awake) {
        m_fromValues = true;
        return;
    }
    Commit();
}

// Absorbs a move made on the Transform before a setter stores its value. If the Transform went
// from 10 to 15 and the anchored position were then set to 0, Recompute would otherwise add the 5
// on top.
void RectTransform::TakeOverExternalChanges() const {
    if (m_awake) Validate();
}

void RectTransform::SetAnchorMin(glm::vec2 value) {
    TakeOverExternalChanges();
    if (value == m_anchorMin) return;
    m_anchorMin = value;
    Changed();
}

void RectTransform::SetAnchorMax(glm::vec2 value) {
    TakeOverExternalChanges();
    if (value == m_anchorMax) return;
    m_anchorMax = value;
    Changed();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    TakeOverExternalChanges();
    if (min == m_anchorMin && max == m_anchorMax) return;
    m_anchorMin = min;
    m_anchorMax = max;
    Changed();
}

void RectTransform::SetPivot(glm::vec2 value) {
    TakeOverExternalChanges();
    if (value == m_pivot) return;
    m_pivot = value;
    Changed();
}

void RectTransform::SetSizeDelta(glm::vec2 value) {
    TakeOverExternalChanges();
    if (value == m_sizeDelta) return;
    m_sizeDelta = value;
    Changed();
}

glm::vec2 RectTransform::AnchoredPosition() const {
    Validate();
    return m_anchoredPosition;
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) {
    TakeOverExternalChanges();
    // The dirty test matters before Awake: setting the default (0, 0) must still reach Changed to
    // win over the Transform's position.
    if (value == m_anchoredPosition && !m_dirty) return;
    m_anchoredPosition = value;
    Changed();
}

glm::vec3 RectTransform::AnchoredPosition3D() const {
    Validate();
    return {m_anchoredPosition, transform().LocalPosition().z};
}

void RectTransform::SetAnchoredPosition3D(glm::vec3 value) {
    SetAnchoredPosition({value.x, value.y});
    // Read only now, because setting x and y may have rewritten the local position.
    const glm::vec3 local = transform().LocalPosition();
    if (local.z != value.z) transform().SetLocalPosition({local.x, local.y, value.z});
}

glm::vec2 RectTransform::OffsetMin() const { return AnchoredPosition() - m_sizeDelta * m_pivot; }

glm::vec2 RectTransform::OffsetMax() const { return AnchoredPosition() + m_sizeDelta * (glm::vec2(1.0f) - m_pivot); }

// Moves the lower-left corner and holds the upper-right one. With size delta 100, pivot 0.5 and
// anchored position 0 the offset is -50; setting -30 gives size delta 80 and position 10, and the
// upper offset stays 10 + 40 = 50.
void RectTransform::SetOffsetMin(glm::vec2 value) {
    const glm::vec2 offset = value - OffsetMin();
    m_sizeDelta -= offset;
    m_anchoredPosition += offset * (glm::vec2(1.0f) - m_pivot);
    Changed();
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
    const glm::vec2 offset = value - OffsetMax();
    m_sizeDelta += offset;
    m_anchoredPosition += offset * m_pivot;
    Changed();
}

Rect RectTransform::GetRect() const {
    Validate();
    return m_rect;
}

std::uint64_t RectTransform::RectStamp() const {
    Validate();
    return m_rectStamp;
}

std::array<glm::vec3, 4> RectTransform::LocalCorners() const {
    const Rect r = GetRect();
    return {glm::vec3(r.x, r.y, 0.0f), glm::vec3(r.x, r.YMax(), 0.0f), glm::vec3(r.XMax(), r.YMax(), 0.0f),
            glm::vec3(r.XMax(), r.y, 0.0f)};
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
    std::array<glm::vec3, 4> corners = LocalCorners();
    const glm::mat4 world = transform().LocalToWorldMatrix();
    for (auto& c : corners) c = glm::vec3(world * glm::vec4(c, 1.0f));
    return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    TakeOverExternalChanges();
    const int i = static_cast<int>(axis);
    const RectTransform* parent = ParentRect();
    const float parentSize = parent ? parent->GetRect().Size()[i] : 0.0f;
    glm::vec2 sizeDelta = m_sizeDelta;
    // Takes off what the anchors already supply: for size 150 in a 400 wide parent with anchors
    // 0.25 and 0.75, 150 - 200 gives -50.
    sizeDelta[i] = size - parentSize * (m_anchorMax[i] - m_anchorMin[i]);
    SetSizeDelta(sizeDelta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    TakeOverExternalChanges();
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    m_anchorMin[axis] = anchor;
    m_anchorMax[axis] = anchor;
    m_sizeDelta[axis] = size;
    // Places the pivot inwards from the edge. For the right edge with inset 10, size 100 and pivot
    // 0.5 it is -10 - 50 = -60, which puts the right side at -10.
    m_anchoredPosition[axis] = end ? -inset - size * (1.0f - m_pivot[axis]) : inset + size * m_pivot[axis];
    Changed();
}

void RectTransform::SetLayoutValues(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 sizeDelta,
                                    glm::vec2 anchoredPosition) {
    TakeOverExternalChanges();
    if (anchorMin == m_anchorMin && anchorMax == m_anchorMax && sizeDelta == m_sizeDelta &&
        anchoredPosition == m_anchoredPosition)
        return;
    m_anchorMin = anchorMin;
    m_anchorMax = anchorMax;
    m_sizeDelta = sizeDelta;
    m_anchoredPosition = anchoredPosition;
    Changed();
}

void RectTransform::SetDriver(Canvas* canvas) {
    m_driver = canvas;
    m_dirty = true;
}

// Stores the values without recomputing; the dirty flag leaves that to the next Validate.
void RectTransform::Drive(glm::vec2 size, glm::vec2 position, float scale) {
    m_anchorMin = m_anchorMax = glm::vec2(0.0f);
    m_pivot = glm::vec2(0.5f);
    m_sizeDelta = size;
    m_anchoredPosition = position;
    m_fromValues = true;
    m_dirty = true;
    const glm::vec3 current = transform().LocalScale();
    if (current != glm::vec3(scale)) transform().SetLocalScale(glm::vec3(scale));
    MarkUiChanged();
}

}  // namespace engine::ui
