#pragma once
// The storable view rectangle of a saved work (texture coordinates 0..1).

#include <memory>

#include "src/core/serial/NrbfRecord.h"

namespace tesselka {

// A plain rectangle value: position of its lower-left corner and its size.
struct RectF {
    float x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const RectF&, const RectF&) = default;
};

class SerializableRect {
public:
    SerializableRect() = default;
    SerializableRect(float x, float y, float width, float height) : X(x), Y(y), Width(width), Height(height) {}
    explicit SerializableRect(const RectF& rect) : X(rect.x), Y(rect.y), Width(rect.width), Height(rect.height) {}

    RectF ToRect() const { return RectF{X, Y, Width, Height}; }

    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;

    friend bool operator==(const SerializableRect&, const SerializableRect&) = default;
};

template <>
struct NrbfRecord<SerializableRect> {
    static void Write(nrbf::NrbfWriter& writer, const SerializableRect& rect);
    static std::shared_ptr<SerializableRect> Build(nrbf::NrbfBuilder& builder, const nrbf::Value& value);
};

}  // namespace tesselka
