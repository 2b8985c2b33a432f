#pragma once
// One painted cell of a painting-log step: column and row as 16-bit numbers.

#include <cstdint>
#include <memory>
#include <string>

#include "src/core/serial/NrbfRecord.h"

namespace tesselka {

struct ShortVector2 {
    std::int16_t X = 0;
    std::int16_t Y = 0;

    ShortVector2() = default;
    ShortVector2(std::int16_t x, std::int16_t y) : X(x), Y(y) {}
    // Wider values keep their low 16 bits.
    ShortVector2(std::int32_t x, std::int32_t y) : X(static_cast<std::int16_t>(x)), Y(static_cast<std::int16_t>(y)) {}

    // "X:Y"
    std::string ToString() const { return std::to_string(X) + ":" + std::to_string(Y); }
    friend bool operator==(const ShortVector2&, const ShortVector2&) = default;
};

template <>
struct NrbfRecord<ShortVector2> {
    static void Write(nrbf::NrbfWriter& writer, const ShortVector2& cell);
    static std::shared_ptr<ShortVector2> Build(nrbf::NrbfBuilder& builder, const nrbf::Value& value);
};

}  // namespace tesselka
