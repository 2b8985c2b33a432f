/*
 * Turns voxel records into cube objects one call at a time; the first missing template or failed
 * instantiation sets a flag that makes every later call return at once, so the error is logged
 * only once.
 */
#include "src/workbook3d/VoxCubeBuilder.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Templates.h"
#include "src/core/base/DebugLogger.h"
#include "src/workbook3d/VoxConstants.h"
#include "src/workbook3d/VoxCubePrefab.h"

namespace tesselka {

void VoxCubeBuilder::CreateVoxelCube(const VoxCubeRecord& cube, const engine::Color& color) {
    if (m_templateMissing) return;
    if (!engine::Templates::Exists(VoxCubePrefab::kPath)) {
        DebugLogger::LogError("Prefabs/Cube not found");
        m_templateMissing = true;
        return;
    }
    engine::GameObject* parent = m_parent.Get();
    engine::GameObject* object = engine::Templates::Instantiate(VoxCubePrefab::kPath, parent);
    if (!object) {
        DebugLogger::LogError("Prefabs/Cube not found");
        m_templateMissing = true;
        return;
    }
    object->SetName(VoxCubeName(cube));
    // Built under the parent already; its place is local to the model.
    object->transform().SetLocalPosition(cube.localPosition);
    auto* item = object->AddComponent<VoxCubeItem>();
    // The number has to be set before Init, which compares ColorIndex with the selected number to
    // choose the cube's first look.
    item->ColorIndex = cube.number;
    item->Init(MVImporter::colorSettings, color, cube.faces);
    object->SetTag(VoxConstants::Tag);
    // Reached only on success, so a failed cube leaves no empty place in the list.
    m_cubes.emplace_back(item);
}

}  // namespace tesselka
