#pragma once
// The download-cache record of one voxel model: the VOX file's bytes, and
// the counts and camera size the voxel workbook recomputes every time it
// loads the model (so the stored values of those never matter).

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "src/core/catalog/CashImage.h"
#include "src/core/serial/NrbfRecord.h"
#include "src/core/serial/SerializableValues.h"

namespace tesselka {

class CashImage3D {
public:
    CashImage3D() = default;
    // Takes the downloaded file's bytes as the model; counts stay empty
    // until the first Init.
    explicit CashImage3D(CashImage image) : m_vox(std::move(image.Bytes)) {}

    // Recomputes the counts and the camera size of the model just loaded:
    // its box of sizeX x sizeY x sizeZ cells; usedPalette, the 0-based
    // palette entries of its visible voxels, entry n - 1 being color number
    // n; colorCountArray, the visible voxels per palette entry. A palette
    // entry outside colorCountArray counts no cubes (logged).
    void Init(std::int32_t sizeX, std::int32_t sizeY, std::int32_t sizeZ, std::span<const std::int32_t> usedPalette,
              std::span<const std::int32_t> colorCountArray);

    // What a loaded model tells the record: its box and the counts its
    // cubes were built with (the voxel workbook fills it in).
    struct ModelCounts {
        std::int32_t sizeX = 0;
        std::int32_t sizeY = 0;
        std::int32_t sizeZ = 0;
        std::span<const std::int32_t> usedPalette;
        std::span<const std::int32_t> colorCountArray;
    };
    void Init(const ModelCounts& model) {
        Init(model.sizeX, model.sizeY, model.sizeZ, model.usedPalette, model.colorCountArray);
    }

    const std::vector<std::uint8_t>& Vox() const { return m_vox; }
    // Color number -> uncolored cubes of that number; play counts it down.
    std::map<std::int32_t, std::int32_t>& ColorsCount() { return m_colorCount; }
    const std::map<std::int32_t, std::int32_t>& ColorsCount() const { return m_colorCount; }
    // The model's cube count.
    std::int64_t CubesCount() const { return m_maxVisibleCount; }
    // The length of the model box's diagonal.
    float CamSize() const { return m_camSize; }
    // The fixed camera pose: the origin, and Euler angles (22, -35, 0).
    SerializableVector3 Position() const;
    SerializableQuaternion Rotation() const;

private:
    friend struct NrbfRecord<CashImage3D>;

    // Stored in this order.
    std::vector<std::uint8_t> m_vox;
    std::int64_t m_maxVisibleCount = 0;
    std::map<std::int32_t, std::int32_t> m_colorCount;
    float m_camSize = 0;
};

template <>
struct NrbfRecord<CashImage3D> {
    static void Write(nrbf::NrbfWriter& writer, const CashImage3D& model);
    static std::shared_ptr<CashImage3D> Build(nrbf::NrbfBuilder& builder, const nrbf::Value& value);
};

}  // namespace tesselka
