#pragma once
// VOX files built in code for the reader's tests: chunks are appended as
// they are given, sizes and all, so a test can write a damaged file as
// easily as a sound one.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace voxtest {

using Bytes = std::vector<std::uint8_t>;
// File coordinates (z up) and a colour index.
using Voxel = std::array<std::uint8_t, 4>;

inline void Append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

inline Bytes Int32(std::int64_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 24)};
}

inline Bytes Id(const std::string& id) { return Bytes(id.begin(), id.end()); }

// A chunk whose declared sizes are those of its content and children.
inline Bytes Chunk(const std::string& id, const Bytes& content, const Bytes& children = {}) {
    Bytes out = Id(id);
    Append(out, Int32(static_cast<std::int64_t>(content.size())));
    Append(out, Int32(static_cast<std::int64_t>(children.size())));
    Append(out, content);
    Append(out, children);
    return out;
}

// A chunk header with any declared sizes, and the bytes that follow it.
inline Bytes RawChunk(const std::string& id, std::int64_t contentSize, std::int64_t childrenSize, const Bytes& body = {}) {
    Bytes out = Id(id);
    Append(out, Int32(contentSize));
    Append(out, Int32(childrenSize));
    Append(out, body);
    return out;
}

inline Bytes SizeContent(std::int64_t x, std::int64_t y, std::int64_t z) {
    Bytes out = Int32(x);
    Append(out, Int32(y));
    Append(out, Int32(z));
    return out;
}
inline Bytes Size(std::int64_t x, std::int64_t y, std::int64_t z) { return Chunk("SIZE", SizeContent(x, y, z)); }

inline Bytes VoxelRecords(const std::vector<Voxel>& voxels) {
    Bytes out;
    for (const Voxel& v : voxels) out.insert(out.end(), v.begin(), v.end());
    return out;
}
inline Bytes Xyzi(const std::vector<Voxel>& voxels) {
    Bytes content = Int32(static_cast<std::int64_t>(voxels.size()));
    Append(content, VoxelRecords(voxels));
    return Chunk("XYZI", content);
}

// Record k is the colour of colour index k + 1; unnamed records are opaque
// black.
inline Bytes Rgba(const std::vector<std::array<std::uint8_t, 4>>& colors) {
    Bytes content;
    for (std::size_t k = 0; k < 256; ++k) {
        const std::array<std::uint8_t, 4> c = k < colors.size() ? colors[k] : std::array<std::uint8_t, 4>{0, 0, 0, 255};
        content.insert(content.end(), c.begin(), c.end());
    }
    return Chunk("RGBA", content);
}

// "VOX ", the version, and a MAIN chunk holding the given children.
inline Bytes File(const Bytes& children, std::int64_t version = 150, const std::string& magic = "VOX ") {
    Bytes out = Id(magic);
    Append(out, Int32(version));
    Append(out, RawChunk("MAIN", 0, static_cast<std::int64_t>(children.size()), children));
    return out;
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) Append(out, part);
    return out;
}

}  // namespace voxtest
