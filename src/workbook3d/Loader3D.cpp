/*
 * Has the bytes parsed into a model the loader owns, then publishes its palette and builds the
 * cubes, stopping at the first failure.
 */
#include "src/workbook3d/Loader3D.h"

#include "src/core/base/DebugLogger.h"

namespace tesselka {

void Loader3D::Init(MVImporter::PaletteHandler colorsPalleteLoadComplete) {
    ColorsPalleteLoadComplete = std::move(colorsPalleteLoadComplete);
    MVImporter::Init(ColorsPalleteLoadComplete);
    isInit = true;
}

bool Loader3D::Load(std::span<const std::uint8_t> bytes, IVoxCubeFactory& factory) {
    if (!isInit) {
        DebugLogger::LogError("[Loader3D] Module isn't initilized. Try call method Init() before");
        return false;
    }
    if (bytes.empty()) {
        DebugLogger::LogError("[Loader3D] Invalid file data");
        return false;
    }
    // A refused file also drops the previous model, leaving MV() null.
    v = MVImporter::LoadVOXFromData(bytes);
    // The reader has logged why.
    if (!v) return false;
    // The settings go in first so they are current when the factory runs.
    MVImporter::AddColorSettings(std::make_shared<ColorSettings>(v->palatte));
    MVImporter::CreateIndividualVoxelCubes(*v, factory, sizePerVox);
    return true;
}

}  // namespace tesselka
