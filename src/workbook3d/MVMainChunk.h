#pragma once
// One voxel model as read from a VOX file: its grid of colour indices and
// its 256-colour palette. Model axes are the game's: y is up (the file's z),
// z points away from the viewer (the file's y).

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Texture2D.h"

namespace tesselka {

// The voxel grid, indexed [x, y, z]; a cell holds a colour index, 0 empty.
class MVVoxelChunk {
public:
    // Sides are checked by the reader (1..256 each) before a grid is made.
    MVVoxelChunk(std::int32_t sizeX, std::int32_t sizeY, std::int32_t sizeZ);

    std::int32_t sizeX() const { return m_sizeX; }
    std::int32_t sizeY() const { return m_sizeY; }
    std::int32_t sizeZ() const { return m_sizeZ; }

    // z is the innermost index, so walking x, then y, then z reads the
    // cells in memory order.
    std::size_t Index(std::int32_t x, std::int32_t y, std::int32_t z) const {
        return (static_cast<std::size_t>(x) * static_cast<std::size_t>(m_sizeY) + static_cast<std::size_t>(y)) *
                   static_cast<std::size_t>(m_sizeZ) +
               static_cast<std::size_t>(z);
    }
    bool Contains(std::int32_t x, std::int32_t y, std::int32_t z) const {
        return x >= 0 && y >= 0 && z >= 0 && x < m_sizeX && y < m_sizeY && z < m_sizeZ;
    }
    std::uint8_t Get(std::int32_t x, std::int32_t y, std::int32_t z) const { return m_voxels[Index(x, y, z)]; }
    void Set(std::int32_t x, std::int32_t y, std::int32_t z, std::uint8_t colorIndex) { m_voxels[Index(x, y, z)] = colorIndex; }
    // Every cell, in Index order.
    const std::vector<std::uint8_t>& Cells() const { return m_voxels; }
    std::vector<std::uint8_t>& MutableCells() { return m_voxels; }

private:
    std::int32_t m_sizeX;
    std::int32_t m_sizeY;
    std::int32_t m_sizeZ;
    std::vector<std::uint8_t> m_voxels;
};

using VoxPalette = std::array<engine::Color, 256>;

struct MVMainChunk {
    // The grid of the last SIZE chunk; none until one is read.
    std::unique_ptr<MVVoxelChunk> voxelChunk;
    // Entry k is the colour of voxel colour index k + 1.
    VoxPalette palatte{};
    std::int32_t sizeX = 0;
    std::int32_t sizeY = 0;
    std::int32_t sizeZ = 0;
    // The four bytes after the magic, kept as they are.
    std::array<std::uint8_t, 4> version{};

    // The format's default palette, shifted so that colour index c has the
    // default colour c; entry 255 is opaque black.
    static const VoxPalette& defaultPalatte();
};

}  // namespace tesselka
