/*
 * Fills in the counts and camera size of a voxel model's cache record and converts the record to
 * and from its NRBF form. Build restores the stored members, and Init then replaces the counts and
 * camera size from the loaded model while leaving the model bytes alone. Write and Build handle
 * the same four members.
 */
#include "src/core/catalog/CashImage3D.h"

#include <cmath>
#include <string>

#include "engine/runtime/Transform.h"
#include "src/core/base/DebugLogger.h"
#include "src/core/serial/NrbfBuilder.h"
#include "src/core/serial/NrbfLayouts.h"
#include "src/core/serial/NrbfLists.h"
#include "src/core/serial/NrbfWriter.h"

namespace tesselka {

void CashImage3D::Init(std::int32_t sizeX, std::int32_t sizeY, std::int32_t sizeZ, std::span<const std::int32_t> usedPalette,
                       std::span<const std::int32_t> colorCountArray) {
    const float x = static_cast<float>(sizeX), y = static_cast<float>(sizeY), z = static_cast<float>(sizeZ);
    // The box diagonal: a 3 x 4 x 12 model gives sqrt(9 + 16 + 144) = 13. The sizes become floats
    // first, so their squares cannot overflow an int32.
    m_camSize = std::sqrt(x * x + y * y + z * z);
    m_colorCount.clear();
    m_maxVisibleCount = 0;
    for (std::size_t i = 0; i < usedPalette.size(); ++i) {
        // Color numbers start at 1 while the span starts at 0. With usedPalette {4, 0} and
        // colorCountArray {7, 0, 0, 0, 9}, color 1 gets 9, color 2 gets 7 and the total is 16.
        const auto number = static_cast<std::int32_t>(i + 1);
        const std::int32_t entry = usedPalette[i];
        std::int32_t count = 0;
        if (entry >= 0 && static_cast<std::size_t>(entry) < colorCountArray.size()) {
            count = colorCountArray[static_cast<std::size_t>(entry)];
        } else {
            DebugLogger::LogWarning("CashImage3D.Init: color " + std::to_string(number) + " names palette entry " + std::to_string(entry) +
                                    ", which has no count; it counts no cubes");
        }
        // A color without a count is still entered, with 0, so the map holds every number from 1
        // to the palette's size.
        m_colorCount[number] = count;
        m_maxVisibleCount += count;
    }
}

SerializableVector3 CashImage3D::Position() const { return SerializableVector3(0.0f, 0.0f, 0.0f); }

SerializableQuaternion CashImage3D::Rotation() const {
    return SerializableQuaternion(engine::QuaternionFromEuler(glm::vec3(22.0f, -35.0f, 0.0f)));
}

void NrbfRecord<CashImage3D>::Write(nrbf::NrbfWriter& writer, const CashImage3D& model) {
    writer.BeginClass(nrbf::layouts::CashImage3D());
    // vox, MaxVisibleCount, colorCount, CamSize
    writer.WriteByteArray(model.m_vox);
    writer.WriteInt64(model.m_maxVisibleCount);
    nrbf::WriteInt32Dictionary(writer, model.m_colorCount);
    writer.WriteSingle(model.m_camSize);
}

std::shared_ptr<CashImage3D> NrbfRecord<CashImage3D>::Build(nrbf::NrbfBuilder& builder, const nrbf::Value& value) {
    const nrbf::Object* object = builder.ClassNamed(value, "CashImage3D");
    if (!object) return nullptr;
    auto model = std::make_shared<CashImage3D>();
    // A member a record lacks keeps its empty value: Init recomputes all but
    // the model bytes anyway.
    if (const auto* v = builder.Member(*object, "vox")) model->m_vox = builder.ByteArray(*v).value_or(std::vector<std::uint8_t>());
    if (const auto* v = builder.Member(*object, "MaxVisibleCount")) model->m_maxVisibleCount = builder.Int64(*v);
    if (const auto* v = builder.Member(*object, "colorCount")) model->m_colorCount = nrbf::BuildInt32Dictionary(builder, *v);
    if (const auto* v = builder.Member(*object, "CamSize")) model->m_camSize = builder.Single(*v);
    return model;
}

}  // namespace tesselka
