/*
 * Builds the object tree that each cube starts from and the meshes it draws. Register must run
 * before cubes are created, because VoxCubeBuilder checks for kPath and gives up without it. Build
 * then runs for an instance, and VoxCubeItem::Init finds the two children by name and swaps their
 * mesh for DrawnMesh. FaceBits serves both sides: it is the key of the mesh cache here and the
 * "_Faces" value of the cube's materials, so the two share one face order.
 */
#include "src/workbook3d/VoxCubePrefab.h"

#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Layers.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Templates.h"
#include "src/workbook3d/VoxConstants.h"

namespace tesselka {

namespace {

// A negative result from AddLayer falls back to the default layer. The scene's cameras apply the
// same fallback, so cube and camera still agree on the layer.
int LayerOf(const char* name) {
    const int layer = engine::LayerMask::AddLayer(name);
    return layer < 0 ? engine::LayerMask::kDefault : layer;
}

engine::GameObject* MakeChild(const char* name, engine::GameObject& root, int layer) {
    engine::GameObject* child = engine::GameObject::Create(name, &root);
    child->SetLayer(layer);
    child->AddComponent<engine::MeshFilter>()->SetSharedMesh(VoxCubePrefab::FacesMesh({true, true, true, true, true, true}));
    child->AddComponent<engine::MeshRenderer>();
    return child;
}

}  // namespace

void VoxCubePrefab::Register() { engine::Templates::Register(kPath, &VoxCubePrefab::Build); }

engine::GameObject* VoxCubePrefab::Build(engine::GameObject* parent) {
    engine::GameObject* root = engine::GameObject::Create("3D Cube", parent);
    // The collider sits on the root, the object that gets the tag and the VoxCubeItem, so a ray
    // hit leads straight to both. It also stays when Init hides the two children.
    root->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 1.0f, 1.0f});
    MakeChild(kNumbersChild, *root, LayerOf(VoxConstants::NumbersLayer));
    MakeChild(kSnapshotChild, *root, LayerOf(VoxConstants::SnapshotLayer));
    return root;
}

int VoxCubePrefab::FaceBits(const std::array<bool, 6>& faces) {
    int bits = 0;
    // Open faces +y and -z are entries 0 and 2, which gives 1 | 4 = 5.
    for (std::size_t i = 0; i < 6; ++i) bits |= faces[i] ? 1 << i : 0;
    return bits;
}

std::shared_ptr<engine::Mesh> VoxCubePrefab::FacesMesh(const std::array<bool, 6>& faces) {
    // Six flags make 64 possible masks, so the mask is the index. The meshes are shared: changing
    // a returned one would change it for every cube that draws it.
    static std::array<std::shared_ptr<engine::Mesh>, 64> made;
    const auto mask = static_cast<unsigned>(FaceBits(faces));
    if (made[mask]) return made[mask];

    // Each face: its outward normal and two in-face axes (right, up) chosen
    // so that the corners listed bottom-left, bottom-right, top-left,
    // top-right appear clockwise from outside (a left-handed world).
    struct Face {
        glm::vec3 normal, right, up;
    };
    constexpr Face kFaces[6] = {
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    // +y, top
        {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},  // -y, bottom
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},   // -z, front
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},   // +z, back
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // -x, left
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // +x, right
    };
    constexpr float h = 0.5f;
    std::vector<glm::vec3> vertices, normals;
    std::vector<glm::vec2> uvs;
    std::vector<int> triangles;
    for (std::size_t i = 0; i < 6; ++i) {
        if (!(mask & (1u << i))) continue;
        const Face& f = kFaces[i];
        // Each face adds four corners of its own, so the start index grows by 4. DrawnMesh has
        // mask 1 + 8 + 32 = 41 and its three faces start at 0, 4 and 8.
        const int base = static_cast<int>(vertices.size());
        // The face's centre, half a unit out. For the top it is (0, 0.5, 0), and the corners run
        // from (-0.5, 0.5, -0.5) to (0.5, 0.5, 0.5).
        const glm::vec3 c = f.normal * h;
        vertices.push_back(c - f.right * h - f.up * h);
        vertices.push_back(c + f.right * h - f.up * h);
        vertices.push_back(c - f.right * h + f.up * h);
        vertices.push_back(c + f.right * h + f.up * h);
        // Follows the order of the corners above; changing one without the other would turn or
        // mirror the digit.
        uvs.insert(uvs.end(), {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
        for (int k = 0; k < 4; ++k) normals.push_back(f.normal);
        // Bottom-left, top-right, bottom-right, then top-left, top-right, bottom-left: both
        // clockwise from outside. With base 4 the indices are 4, 7, 5 and 6, 7, 4.
        triangles.insert(triangles.end(), {base, base + 3, base + 1, base + 2, base + 3, base});
    }
    auto mesh = std::make_shared<engine::Mesh>("Voxel faces " + std::to_string(mask));
    mesh->SetVertices(std::move(vertices));
    mesh->SetUVs(std::move(uvs));
    mesh->SetNormals(std::move(normals));
    mesh->SetTriangles(std::move(triangles));
    made[mask] = mesh;
    return mesh;
}

}  // namespace tesselka
