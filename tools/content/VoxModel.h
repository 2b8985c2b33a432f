#pragma once
// A voxel model being built, and its encoding in the MagicaVoxel VOX file
// format (version 150: "VOX ", version, "MAIN" with the children "SIZE",
// "XYZI" and "RGBA"). Coordinates are the file's: x to the right, y away
// from the viewer, z up. The model's front faces -y, the side the game's
// camera looks at.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/content/Canvas.h"

namespace tesselka::content {

class VoxModel {
public:
    // Each side must be 1..256, the format's limit.
    VoxModel(int sizeX, int sizeY, int sizeZ);

    int SizeX() const { return m_sizeX; }
    int SizeY() const { return m_sizeY; }
    int SizeZ() const { return m_sizeZ; }

    // Adds a colour to the palette (or finds it) and returns its colour
    // index, 1..255.
    std::uint8_t Color(Rgb color);
    const std::vector<Rgb>& Palette() const { return m_palette; }

    // 0 is empty. Out-of-range cells read as empty and ignore writes.
    std::uint8_t Get(int x, int y, int z) const;
    void Set(int x, int y, int z, std::uint8_t colorIndex);
    void Clear(int x, int y, int z) { Set(x, y, z, 0); }

    // Inclusive boxes; a cell is inside a round shape when its centre is.
    void Box(int x0, int y0, int z0, int x1, int y1, int z1, std::uint8_t colorIndex);
    void Ellipsoid(double cx, double cy, double cz, double rx, double ry, double rz, std::uint8_t colorIndex);
    void Sphere(double cx, double cy, double cz, double r, std::uint8_t colorIndex) {
        Ellipsoid(cx, cy, cz, r, r, r, colorIndex);
    }
    // Upright cylinder (around z) over z0..z1.
    void CylinderZ(double cx, double cy, double r, int z0, int z1, std::uint8_t colorIndex);
    // Cylinder lying along x over x0..x1.
    void CylinderX(double cy, double cz, double r, int x0, int x1, std::uint8_t colorIndex);
    // Cylinder lying along y (front to back) over y0..y1: wheels.
    void CylinderY(double cx, double cz, double r, int y0, int y1, std::uint8_t colorIndex);
    // Upright cone: radius r0 at z0 down to r1 at z1 (linear).
    void ConeZ(double cx, double cy, double r0, double r1, int z0, int z1, std::uint8_t colorIndex);
    // Fills every cell whose centre satisfies `inside(x, y, z)`.
    template <typename Pred>
    void FillWhere(Pred inside, std::uint8_t colorIndex) {
        for (int z = 0; z < m_sizeZ; ++z)
            for (int y = 0; y < m_sizeY; ++y)
                for (int x = 0; x < m_sizeX; ++x)
                    if (inside(x + 0.5, y + 0.5, z + 0.5)) Set(x, y, z, colorIndex);
    }
    // Repaints the first filled cell seen from the front (lowest y) in the
    // column (x, z): eyes, buttons and windows on a rounded surface.
    void PaintFront(int x, int z, std::uint8_t colorIndex);
    // Repaints the filled cells of colour `from` for which the test holds.
    template <typename Pred>
    void Recolor(std::uint8_t from, std::uint8_t to, Pred test) {
        for (int z = 0; z < m_sizeZ; ++z)
            for (int y = 0; y < m_sizeY; ++y)
                for (int x = 0; x < m_sizeX; ++x)
                    if (Get(x, y, z) == from && test(x, y, z)) Set(x, y, z, to);
    }

    int CountFilled() const;

private:
    int m_sizeX;
    int m_sizeY;
    int m_sizeZ;
    std::vector<std::uint8_t> m_cells;
    std::vector<Rgb> m_palette;  // entry k is colour index k + 1
};

// The VOX file of the model. Voxels are listed x fastest, then y, then z;
// palette entries the model does not use are opaque black.
std::vector<std::uint8_t> EncodeVox(const VoxModel& model);

// The colour index of a colour of the format's default palette, which a
// file without an RGBA chunk uses: the colours whose channels are each one
// of the steps 00, 33, 66, 99, cc, ff (black excepted) lie at
// 1 + 36 r + 6 g + b, counting the steps from ff down. 0 for any other colour.
std::uint8_t DefaultPaletteIndex(Rgb color);

// The model's file without an RGBA chunk: every voxel carries the default
// palette's index of its colour. Throws std::invalid_argument when a colour
// of the model is not in the default palette.
std::vector<std::uint8_t> EncodeVoxDefaultPalette(const VoxModel& model);

// A version-200 file as the voxel editor writes one: every model's SIZE
// and XYZI, in order; the scene graph (a root transform over a group that
// holds, per model, a transform placing it side by side and a shape node
// naming it); two layers; the palette; a material per colour; render
// settings and a note. Readers that build one model build the last. The
// models share one palette: the last model's colours keep their indices
// and the others' colours are added after them. Throws
// std::invalid_argument for no models or more than 255 colours in all.
std::vector<std::uint8_t> EncodeVoxScene(const std::vector<const VoxModel*>& models);

}  // namespace tesselka::content
