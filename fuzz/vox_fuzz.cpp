// The VOX reader on any bytes: it never reads outside the data, never loops
// without moving on, and a model it returns is consistent with its cubes
// (each cube a filled, visible cell of the grid with a number of the used
// palette, the counts adding up to the cube list).

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/log/Log.h"
#include "src/workbook3d/MVImporter.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tesselka::MVImporter;
    const auto model = MVImporter::LoadVOXFromData(std::span<const std::uint8_t>(data, size));
    if (!model) return 0;
    if (!model->voxelChunk) __builtin_trap();
    const auto& grid = *model->voxelChunk;
    if (grid.sizeX() != model->sizeX || grid.sizeY() != model->sizeY || grid.sizeZ() != model->sizeZ) __builtin_trap();
    for (std::int32_t side : {grid.sizeX(), grid.sizeY(), grid.sizeZ()})
        if (side < 1 || side > MVImporter::kMaxSide) __builtin_trap();

    const auto cubes = MVImporter::CollectVisibleCubes(*model, 1.0f);
    const auto used = static_cast<std::int32_t>(MVImporter::usedPallate.size());
    std::int64_t counted = 0;
    for (std::int32_t entry : MVImporter::usedPallate) counted += MVImporter::colorCountArray[static_cast<std::size_t>(entry)];
    if (counted != static_cast<std::int64_t>(cubes.size())) __builtin_trap();
    for (const auto& cube : cubes) {
        if (cube.number < 1 || cube.number > used) __builtin_trap();
        if (!grid.Contains(cube.x, cube.y, cube.z) || grid.Get(cube.x, cube.y, cube.z) == 0) __builtin_trap();
        if (!MVImporter::IsVoxelVisible(grid, cube.x, cube.y, cube.z)) __builtin_trap();
        if (cube.paletteEntry != grid.Get(cube.x, cube.y, cube.z) - 1) __builtin_trap();
    }
    return 0;
}
