#pragma once
// The cube factory of the scene: each visible voxel becomes an instance of
// the cube template under the model's parent, named after its cell, placed
// at its local position, carrying a VoxCubeItem with its number and the
// "Player" tag. The cubes are kept in creation order, the order of the
// visit's progress flags.

#include <vector>

#include "engine/runtime/Object.h"
#include "src/workbook3d/MVImporter.h"
#include "src/workbook3d/VoxCubeItem.h"

namespace engine {
class GameObject;
}

namespace tesselka {

class VoxCubeBuilder : public IVoxCubeFactory {
public:
    explicit VoxCubeBuilder(engine::GameObject* parent) : m_parent(parent) {}

    // Stops (one logged error, no cube) when the template is missing.
    void CreateVoxelCube(const VoxCubeRecord& cube, const engine::Color& color) override;

    const std::vector<engine::Ref<VoxCubeItem>>& Cubes() const { return m_cubes; }
    bool TemplateMissing() const { return m_templateMissing; }

private:
    engine::Ref<engine::GameObject> m_parent;
    std::vector<engine::Ref<VoxCubeItem>> m_cubes;
    bool m_templateMissing = false;
};

}  // namespace tesselka
