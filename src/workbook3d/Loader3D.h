#pragma once
// One load of a voxel model for a visit, and the process-wide selection
// that the palette sets and the cubes compare with.

#include <cstdint>
#include <memory>
#include <span>

#include "src/workbook3d/MVImporter.h"

namespace tesselka {

class Loader3D {
public:
    // The selected color number (1-based), kept from one visit to the next:
    // only the palette writes it, and nothing resets it.
    static inline std::int32_t CurrentIndex = 0;

    void Init(MVImporter::PaletteHandler colorsPalleteLoadComplete);
    // Reads the model, hands the reader the colour settings of its whole
    // palette and has the factory build the cubes. False, logged, when the
    // loader is not initialized, there are no bytes or the file is refused.
    bool Load(std::span<const std::uint8_t> bytes, IVoxCubeFactory& factory);

    // The model of the last load.
    const MVMainChunk* MV() const { return v.get(); }
    bool IsInit() const { return isInit; }

    const float sizePerVox = 1.0f;

private:
    std::unique_ptr<MVMainChunk> v;
    MVImporter::PaletteHandler ColorsPalleteLoadComplete;
    bool isInit = false;
};

}  // namespace tesselka
