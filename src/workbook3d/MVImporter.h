#pragma once
// Reads VOX files into a model and lists the model's playing pieces: one
// cube per voxel seen from outside, each with its 1-based color number, in
// the fixed order that the per-cube progress flags follow. A file that
// breaks the format yields no model and a logged reason; nothing in it is
// trusted before it is checked against the data.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "src/core/catalog/CashImage3D.h"
#include "src/workbook3d/ColorSettings.h"
#include "src/workbook3d/MVMainChunk.h"

namespace tesselka {

// One visible voxel's cube.
struct VoxCubeRecord {
    // The cell in model axes.
    std::int32_t x = 0, y = 0, z = 0;
    // 1-based, the position of its colour in the used palette plus 1.
    std::int32_t number = 0;
    // The 0-based palette entry of the voxel's own colour index.
    std::int32_t paletteEntry = 0;
    // Relative to the model's parent, the model centred on it.
    glm::vec3 localPosition{0.0f};
    // True where the neighbour is empty or outside the grid, in the order
    // +y, -y, -z, +z, -x, +x.
    std::array<bool, 6> faces{};
};

// "Voxel (x, y, z)", the cube object's name.
std::string VoxCubeName(const VoxCubeRecord& cube);

// Makes the scene object of one cube; the reader stays free of the engine's
// objects, so the order and the records can be checked on their own.
class IVoxCubeFactory {
public:
    virtual ~IVoxCubeFactory() = default;
    virtual void CreateVoxelCube(const VoxCubeRecord& cube, const engine::Color& color) = 0;
};

class MVImporter {
public:
    using PaletteHandler = std::function<void(const std::vector<engine::Color>&)>;

    // The largest side of a model, in cells: the format's limit.
    static constexpr std::int32_t kMaxSide = 256;

    // Called with the used colours, number order, once the cubes are made.
    static inline PaletteHandler ColorsPalleteLoadComplete;
    static inline std::shared_ptr<const ColorSettings> colorSettings;
    // The 0-based palette entries of the visible voxels, ascending; entry
    // n - 1 is color number n. A palette entry whose colour repeats an
    // earlier entry's stands for that earlier entry, so every number has a
    // colour of its own.
    static inline std::vector<std::int32_t> usedPallate;
    // Visible voxels per 0-based palette entry.
    static inline std::array<std::int32_t, 256> colorCountArray{};

    static void Init(PaletteHandler colorsPalleteLoadComplete);
    static void AddColorSettings(std::shared_ptr<const ColorSettings> settings) { colorSettings = std::move(settings); }

    // The model of the file, or none with the reason logged.
    static std::unique_ptr<MVMainChunk> LoadVOXFromData(std::span<const std::uint8_t> data);

    // A cell on the grid's boundary, or with an empty neighbour, is seen.
    static bool IsVoxelVisible(const MVVoxelChunk& grid, std::int32_t x, std::int32_t y, std::int32_t z);

    // Counts the visible voxels into usedPallate and colorCountArray and
    // lists their cubes, x outermost and z innermost; sizePerVox scales the
    // positions.
    static std::vector<VoxCubeRecord> CollectVisibleCubes(const MVMainChunk& model, float sizePerVox);

    // CollectVisibleCubes, then one factory call per cube in order, then
    // the palette callback with the used colours.
    static std::vector<VoxCubeRecord> CreateIndividualVoxelCubes(const MVMainChunk& model, IVoxCubeFactory& factory,
                                                                 float sizePerVox);

    // The model's box and the counts of the last CollectVisibleCubes, for
    // the cached model record; valid until the next read.
    static CashImage3D::ModelCounts ModelCounts(const MVMainChunk& model);
};

// Recomputes the cached record's counts and camera size from the model just
// built (its box, and the reader's counts of its cubes).
void InitCashImage3D(CashImage3D& record, const MVMainChunk& model);

}  // namespace tesselka
