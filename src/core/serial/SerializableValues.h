/*
 * Holds small values as public fields that can be stored in an object-graph stream. The 3D vector
 * and the quaternion copy components to and from glm without normalizing or checking them, while
 * the colour goes through bytes and so keeps at most 256 levels per channel. Each type has its own
 * NrbfRecord specialization, which Serializer reaches through its template parameter: Encode calls
 * Write, and FromBytes calls Build on the root value.
 */
#pragma once
// The plain storable value records beside SerializableRect: 2D and 3D
// vectors, a rotation and an opaque colour.

#include <cstdint>
#include <memory>
#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "src/core/serial/NrbfRecord.h"

namespace tesselka {

struct SerializableVector2 {
    float X = 0;
    float Y = 0;
    // Compares the floats exactly, with no tolerance: 0 equals -0, and a NaN makes a value unequal
    // even to itself.
    friend bool operator==(const SerializableVector2&, const SerializableVector2&) = default;
};

class SerializableVector3 {
public:
    SerializableVector3() = default;
    SerializableVector3(float x, float y, float z) : X(x), Y(y), Z(z) {}
    // Explicit, so a glm vector never turns into a storable record without the call saying so.
    explicit SerializableVector3(const glm::vec3& v) : X(v.x), Y(v.y), Z(v.z) {}
    glm::vec3 ToVector3() const { return {X, Y, Z}; }

    float X = 0, Y = 0, Z = 0;
    friend bool operator==(const SerializableVector3&, const SerializableVector3&) = default;
};

class SerializableQuaternion {
public:
    SerializableQuaternion() = default;
    SerializableQuaternion(float x, float y, float z, float w) : X(x), Y(y), Z(z), W(w) {}
    explicit SerializableQuaternion(const glm::quat& q) : X(q.x), Y(q.y), Z(q.z), W(q.w) {}
    // glm's four-float constructor takes w first, while the fields and the constructor above put
    // it last; passing X first would yield a different rotation.
    glm::quat ToQuaternion() const { return glm::quat(W, X, Y, Z); }

    // A default-made value is all zeros, not the identity rotation (0, 0, 0, 1).
    float X = 0, Y = 0, Z = 0, W = 0;
    friend bool operator==(const SerializableQuaternion&, const SerializableQuaternion&) = default;
};

// An opaque colour as three bytes.
class SerializableColor {
public:
    SerializableColor() = default;
    SerializableColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) : R(r), G(g), B(b) {}
    // Each channel times 255, nearest with halves to even. A result outside
    // 0..255 is an overflow: nothing is made.
    static std::optional<SerializableColor> FromFloats(float r, float g, float b);
    // Alpha 1; each byte divided by 255.
    void ToColor(float& r, float& g, float& b, float& a) const;

    // Only declared here, because the class is still incomplete at this point and cannot hold a
    // constant of its own type inline.
    static const SerializableColor white;

    std::uint8_t R = 0, G = 0, B = 0;
    friend bool operator==(const SerializableColor&, const SerializableColor&) = default;
};

// This and the specializations below must be visible before Serializer is first used with the
// type.
template <>
struct NrbfRecord<SerializableVector2> {
    static void Write(nrbf::NrbfWriter& writer, const SerializableVector2& value);
    static std::shared_ptr<SerializableVector2> Build(nrbf::NrbfBuilder& builder, const nrbf::Value& value);
};
template <>
struct NrbfRecord<SerializableVector3> {
    static void Write(nrbf::NrbfWriter& writer, const SerializableVector3& value);
    static std::shared_ptr<SerializableVector3> Build(nrbf::NrbfBuilder& builder, const nrbf::Value& value);
};
template <>
struct NrbfRecord<SerializableQuaternion> {
    static void Write(nrbf::NrbfWriter& writer, const SerializableQuaternion& value);
    static std::shared_ptr<SerializableQuaternion> Build(nrbf::NrbfBuilder& builder, const nrbf::Value& value);
};
template <>
struct NrbfRecord<SerializableColor> {
    static void Write(nrbf::NrbfWriter& writer, const SerializableColor& value);
    static std::shared_ptr<SerializableColor> Build(nrbf::NrbfBuilder& builder, const nrbf::Value& value);
};

}  // namespace tesselka
