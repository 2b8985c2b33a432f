/*
 * Converts small value types (rectangle, vectors, quaternion, colour) to and from class records.
 * Each Write opens a record with the type's layout and then gives the member values by position,
 * while each Build looks the members up by name and puts zero where one is not found. Colours are
 * held as three bytes, with separate conversions from and to float channels.
 */
#include "src/core/serial/SerializableValues.h"

#include <cmath>

#include "src/core/serial/NrbfBuilder.h"
#include "src/core/serial/NrbfLayouts.h"
#include "src/core/serial/NrbfWriter.h"
#include "src/core/serial/SerializableRect.h"

namespace tesselka {

namespace {
// Rounds before checking the range, so a tiny overshoot is accepted: 1.001 scales to 255.255 and
// gives 255, while 1.002 rounds to 256 and is refused. The negated test also refuses NaN, and it
// must come before the cast, which is undefined for values outside a byte.
std::optional<std::uint8_t> ChannelByte(float channel) {
    float scaled = channel * 255.0f;
    float rounded = std::nearbyint(scaled);
    if (!(rounded >= 0.0f && rounded <= 255.0f)) return std::nullopt;
    return static_cast<std::uint8_t>(rounded);
}

float Get(nrbf::NrbfBuilder& builder, const nrbf::Object& object, const char* name) {
    const nrbf::Value* v = builder.Member(object, name);
    return v ? builder.Single(*v) : 0.0f;
}
}  // namespace

const SerializableColor SerializableColor::white{255, 255, 255};

// One channel out of range refuses the whole colour; nothing is clamped.
std::optional<SerializableColor> SerializableColor::FromFloats(float r, float g, float b) {
    auto R = ChannelByte(r), G = ChannelByte(g), B = ChannelByte(b);
    if (!R || !G || !B) return std::nullopt;
    return SerializableColor(*R, *G, *B);
}

void SerializableColor::ToColor(float& r, float& g, float& b, float& a) const {
    r = R / 255.0f;
    g = G / 255.0f;
    b = B / 255.0f;
    a = 1.0f;
}

// The writer counts values and does not check names, so order and number must follow the layout.
// One write too few would leave the record open, and it would take the next value as its own.
void NrbfRecord<SerializableRect>::Write(nrbf::NrbfWriter& writer, const SerializableRect& rect) {
    writer.BeginClass(nrbf::layouts::SerializableRect());
    writer.WriteSingle(rect.X);
    writer.WriteSingle(rect.Y);
    writer.WriteSingle(rect.Width);
    writer.WriteSingle(rect.Height);
}

std::shared_ptr<SerializableRect> NrbfRecord<SerializableRect>::Build(nrbf::NrbfBuilder& builder, const nrbf::Value& value) {
    const nrbf::Object* object = builder.ClassNamed(value, "SerializableRect");
    if (!object) return nullptr;
    builder.Spend(1);
    // The arguments may be evaluated in any order, which does no harm because each is found by
    // name.
    return std::make_shared<SerializableRect>(Get(builder, *object, "X"), Get(builder, *object, "Y"), Get(builder, *object, "Width"),
                                              Get(builder, *object, "Height"));
}

void NrbfRecord<SerializableVector2>::Write(nrbf::NrbfWriter& writer, const SerializableVector2& value) {
    writer.BeginClass(nrbf::layouts::SerializableVector2());
    writer.WriteSingle(value.X);
    writer.WriteSingle(value.Y);
}

std::shared_ptr<SerializableVector2> NrbfRecord<SerializableVector2>::Build(nrbf::NrbfBuilder& builder, const nrbf::Value& value) {
    const nrbf::Object* object = builder.ClassNamed(value, "SerializableVector2");
    if (!object) return nullptr;
    builder.Spend(1);
    // Inside braces X is read before Y, unlike plain call arguments.
    return std::make_shared<SerializableVector2>(SerializableVector2{Get(builder, *object, "X"), Get(builder, *object, "Y")});
}

void NrbfRecord<SerializableVector3>::Write(nrbf::NrbfWriter& writer, const SerializableVector3& value) {
    writer.BeginClass(nrbf::layouts::SerializableVector3());
    writer.WriteSingle(value.X);
    writer.WriteSingle(value.Y);
    writer.WriteSingle(value.Z);
}

std::shared_ptr<SerializableVector3> NrbfRecord<SerializableVector3>::Build(nrbf::NrbfBuilder& builder, const nrbf::Value& value) {
    const nrbf::Object* object = builder.ClassNamed(value, "SerializableVector3");
    if (!object) return nullptr;
    builder.Spend(1);
    return std::make_shared<SerializableVector3>(Get(builder, *object, "X"), Get(builder, *object, "Y"), Get(builder, *object, "Z"));
}

// W goes last, after the three other parts, as the layout must list it.
void NrbfRecord<SerializableQuaternion>::Write(nrbf::NrbfWriter& writer, const SerializableQuaternion& value) {
    writer.BeginClass(nrbf::layouts::SerializableQuaternion());
    writer.WriteSingle(value.X);
    writer.WriteSingle(value.Y);
    writer.WriteSingle(value.Z);
    writer.WriteSingle(value.W);
}

std::shared_ptr<SerializableQuaternion> NrbfRecord<SerializableQuaternion>::Build(nrbf::NrbfBuilder& builder, const nrbf::Value& value) {
    const nrbf::Object* object = builder.ClassNamed(value, "SerializableQuaternion");
    if (!object) return nullptr;
    builder.Spend(1);
    // A missing W becomes 0 like the other parts, not 1, so a record lacking all four gives an
    // all-zero quaternion rather than the identity.
    return std::make_shared<SerializableQuaternion>(Get(builder, *object, "X"), Get(builder, *object, "Y"), Get(builder, *object, "Z"),
                                                    Get(builder, *object, "W"));
}

// The channels are single bytes without a type tag, so the layout must declare them as bytes for a
// reader to stay in step.
void NrbfRecord<SerializableColor>::Write(nrbf::NrbfWriter& writer, const SerializableColor& value) {
    writer.BeginClass(nrbf::layouts::SerializableColor());
    writer.WriteByte(value.R);
    writer.WriteByte(value.G);
    writer.WriteByte(value.B);
}

std::shared_ptr<SerializableColor> NrbfRecord<SerializableColor>::Build(nrbf::NrbfBuilder& builder, const nrbf::Value& value) {
    const nrbf::Object* object = builder.ClassNamed(value, "SerializableColor");
    if (!object) return nullptr;
    builder.Spend(1);
    // The byte counterpart of Get: with R 255 and both G and B missing, the result is (255, 0, 0).
    auto byte = [&](const char* name) -> std::uint8_t {
        const nrbf::Value* v = builder.Member(*object, name);
        return v ? builder.Byte(*v) : 0;
    };
    return std::make_shared<SerializableColor>(byte("R"), byte("G"), byte("B"));
}

}  // namespace tesselka
