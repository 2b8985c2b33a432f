#pragma once
// The download-cache record of one picture: the picture file's bytes
// exactly as served (PNG or JPEG).

#include <cstdint>
#include <memory>
#include <vector>

#include "src/core/serial/NrbfRecord.h"

namespace tesselka {

class CashImage {
public:
    CashImage() = default;
    explicit CashImage(std::vector<std::uint8_t> bytes) : Bytes(std::move(bytes)) {}

    std::vector<std::uint8_t> Bytes;
};

template <>
struct NrbfRecord<CashImage> {
    static void Write(nrbf::NrbfWriter& writer, const CashImage& image);
    static std::shared_ptr<CashImage> Build(nrbf::NrbfBuilder& builder, const nrbf::Value& value);
};

}  // namespace tesselka
