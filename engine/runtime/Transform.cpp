/*
 * Keeps position, rotation and scale relative to a parent and derives world values on demand by
 * walking up the parent chain. World setters convert their argument into the parent's space and
 * store it through the local setters. Hierarchy edits must keep a child's parent pointer and the
 * parent's child list in agreement. Changed stamps a whole subtree, so a cache can compare
 * Revision instead of recomputing matrices.
 */
#include "engine/runtime/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"

namespace engine {
namespace {

// Incremented before each use, so the first stamp handed out is 2 and no transform is ever given
// 0.
std::uint64_t g_transformStamp = 1;

// Brings an angle into 0 up to but not including 360. fmod keeps the sign, so -90 becomes 270; a
// tiny negative value rounds to exactly 360 when 360 is added, which the last check turns into 0.
float NormalizeDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

}  // namespace

glm::quat QuaternionFromEuler(const glm::vec3& degrees) {
    const glm::quat qx = glm::angleAxis(glm::radians(degrees.x), glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(glm::radians(degrees.y), glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(glm::radians(degrees.z), glm::vec3(0, 0, 1));
    // Applied z first, then x, then y.
    return glm::normalize(qy * qx * qz);
}

glm::vec3 EulerFromQuaternion(const glm::quat& rotation) {
    // For R = Ry * Rx * Rz: R[1][2] = -sin(x), R[0][2] = sin(y)cos(x),
    // R[2][2] = cos(y)cos(x), R[1][0] = cos(x)sin(z), R[1][1] = cos(x)cos(z)
    // (row, column). glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    auto at = [&](int row, int col) { return m[col][row]; };
    // Rounding can push the element slightly past 1, where asin would return NaN.
    const float sinX = std::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    // Close to x = 90 or -90 degrees cos(x) nears zero, and with it both arguments of each atan2
    // below. The limit leaves cos(x) at about 0.001, some 0.06 degrees from the pole.
    if (std::fabs(sinX) < 0.9999995f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Gimbal lock: fold all of the remaining turn into y.
        y = std::atan2(-at(2, 0), at(0, 0));
        // Only the combined turn can be recovered here: x = 90, y = 50, z = 20 comes back as x =
        // 90, y = 30, z = 0, which is the same rotation.
        z = 0;
    }
    return {NormalizeDegrees(glm::degrees(x)), NormalizeDegrees(glm::degrees(y)), NormalizeDegrees(glm::degrees(z))};
}

// Scale acts on a point first, then rotation, then translation.
glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), m_localPosition);
    m *= glm::mat4_cast(m_localRotation);
    m = glm::scale(m, m_localScale);
    return m;
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    return m_parent ? m_parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

// The parent's matrix is enough, since a transform's own rotation and scale do not move its
// origin.
glm::vec3 Transform::Position() const {
    return m_parent ? glm::vec3(m_parent->LocalToWorldMatrix() * glm::vec4(m_localPosition, 1.0f)) : m_localPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
    SetLocalPosition(m_parent ? glm::vec3(m_parent->WorldToLocalMatrix() * glm::vec4(world, 1.0f)) : world);
}

glm::quat Transform::Rotation() const { return m_parent ? m_parent->Rotation() * m_localRotation : m_localRotation; }

void Transform::SetRotation(const glm::quat& world) {
    SetLocalRotation(m_parent ? glm::inverse(m_parent->Rotation()) * world : world);
}

// Multiplies scales axis by axis and ignores rotation, so it is only approximate below a rotated
// child of an unevenly scaled parent.
glm::vec3 Transform::LossyScale() const { return m_parent ? m_parent->LossyScale() * m_localScale : m_localScale; }

void Transform::Translate(const glm::vec3& delta, bool worldSpace) {
    if (worldSpace) {
        SetPosition(Position() + delta);
    } else {
        SetPosition(Position() + TransformDirection(delta));
    }
}

// Multiplying on the left turns about the world axes, on the right about the transform's own axes.
void Transform::Rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
    const glm::quat q = QuaternionFromEuler(eulerDegrees);
    if (worldSpace) {
        SetRotation(q * Rotation());
    } else {
        SetLocalRotation(m_localRotation * q);
    }
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    // A zero axis cannot be normalised, so the call leaves the transform as it is.
    if (glm::length(axis) == 0.0f) return;
    const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    SetPosition(point + q * (Position() - point));
    SetRotation(q * Rotation());
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& up) {
    const glm::vec3 forward = worldTarget - Position();
    // A target at the transform's own position gives no direction, so the rotation is kept.
    if (glm::length(forward) < 1e-6f) return;
    // Left-handed: +z forward.
    SetRotation(glm::quatLookAtLH(glm::normalize(forward), up));
}

// A new transform takes a stamp of its own: whatever a cache saw at its
// address before is out of date.
Transform::Transform(GameObject* owner) : m_gameObject(owner), m_revision(++g_transformStamp) {}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return t;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent) {
        if (t == ancestor) return true;
    }
    return false;
}

void Transform::DetachFromParent() {
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    m_parent = nullptr;
}

// Moves the transform to the end of the new parent's children; a null parent makes it a root. With
// worldPositionStays the local values are recomputed to hold the world pose, otherwise they are
// kept and the object moves with its new parent.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    // IsChildOf also accepts the transform itself, so this refuses self-parenting as well as
    // longer cycles, which would make the walks up the chain endless.
    if (parent && parent->IsChildOf(this)) {
        Log::Error("SetParent: '" + gameObject().Name() + "' cannot become a child of its own descendant");
        return;
    }
    // World values and the scene id must be read while the old parent is still linked; a new root
    // is then given that scene id.
    const glm::vec3 worldPosition = Position();
    const glm::quat worldRotation = Rotation();
    const glm::vec3 worldScale = LossyScale();
    const int scene = gameObject().SceneId();
    DetachFromParent();
    if (parent) {
        m_parent = parent;
        parent->m_children.push_back(this);
    } else {
        gameObject().m_scene = scene;
    }
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const glm::vec3 parentScale = m_parent ? m_parent->LossyScale() : glm::vec3(1.0f);
        glm::vec3 local = worldScale;
        // World scale 6 under a parent scale of 2 gives local 3. An axis where the parent's scale
        // is 0 cannot be divided and takes the world value.
        for (int i = 0; i < 3; ++i) local[i] = parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : worldScale[i];
        SetLocalScale(local);
    }
    // Needed when worldPositionStays is false, because no local setter has run although the world
    // pose may differ.
    Changed();
    gameObject().RefreshActive();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return m_children[static_cast<std::size_t>(index)];
}

// Follows a path such as "Panel/Title" one level of children at a time, taking the first live
// child with each name. It does not go back to try a later sibling of the same name. An empty path
// gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->m_children) {
            if (child->gameObject().IsAlive() && child->gameObject().Name() == name) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    if (!m_parent) return 0;
    const auto& siblings = m_parent->m_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The index counts positions after removal: in A, B, C, moving A to 1 gives B, A, C.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    // Stamping the parent reaches every sibling, whose order may have shifted, and this transform
    // too.
    m_parent->Changed();
}

void Transform::SetAsLastSibling() {
    // The count is one too high once this child is removed, and the clamp brings it back to the
    // end: of three children, 3 becomes 2.
    if (m_parent) SetSiblingIndex(static_cast<int>(m_parent->m_children.size()));
}

// Every change takes a new stamp from one counter and hands it down to the
// whole subtree, so a transform's stamp is the latest change anywhere on its
// chain to the root. The renderers ask every frame and nothing moves in most
// frames: the walk is paid when something changes, not on every question.
void Transform::Changed() {
    const std::uint64_t stamp = ++g_transformStamp;
    m_revision = stamp;
    // Shared by all calls so its storage is reused, which relies on calls never overlapping.
    static std::vector<Transform*> pending;
    pending.assign(m_children.begin(), m_children.end());
    while (!pending.empty()) {
        Transform* t = pending.back();
        pending.pop_back();
        t->m_revision = stamp;
        pending.insert(pending.end(), t->m_children.begin(), t->m_children.end());
    }
}

std::uint64_t Transform::Revision() const { return m_revision; }

}  // namespace engine
