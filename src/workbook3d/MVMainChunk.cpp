#include "src/workbook3d/MVMainChunk.h"

namespace tesselka {

MVVoxelChunk::MVVoxelChunk(std::int32_t sizeX, std::int32_t sizeY, std::int32_t sizeZ)
    : m_sizeX(sizeX), m_sizeY(sizeY), m_sizeZ(sizeZ),
      m_voxels(static_cast<std::size_t>(sizeX) * static_cast<std::size_t>(sizeY) * static_cast<std::size_t>(sizeZ), 0) {}

namespace {

engine::Color Opaque(int r, int g, int b) {
    return engine::Color{static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1.0f};
}

// The format's default palette, colour indices 1..255: the 6 x 6 x 6 cube of
// the steps ff, cc, 99, 66, 33, 00 (blue changing fastest, then green, then
// red) without black, then ramps of ten steps each of red, green, blue and
// grey, from ee down to 11.
VoxPalette BuildDefault() {
    VoxPalette palette{};
    std::size_t k = 0;
    const int cube[6] = {0xff, 0xcc, 0x99, 0x66, 0x33, 0x00};
    for (int r : cube)
        for (int g : cube)
            for (int b : cube)
                if (r != 0 || g != 0 || b != 0) palette[k++] = Opaque(r, g, b);
    const int ramp[10] = {0xee, 0xdd, 0xbb, 0xaa, 0x88, 0x77, 0x55, 0x44, 0x22, 0x11};
    for (int v : ramp) palette[k++] = Opaque(v, 0, 0);
    for (int v : ramp) palette[k++] = Opaque(0, v, 0);
    for (int v : ramp) palette[k++] = Opaque(0, 0, v);
    for (int v : ramp) palette[k++] = Opaque(v, v, v);
    // k is 255 here; the last entry belongs to no colour index.
    palette[k] = Opaque(0, 0, 0);
    return palette;
}

}  // namespace

const VoxPalette& MVMainChunk::defaultPalatte() {
    static const VoxPalette palette = BuildDefault();
    return palette;
}

}  // namespace tesselka
