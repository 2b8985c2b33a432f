/*
 * Lists the enabled renderers and caches what the camera asks of them. Each cache is guarded by a
 * number that changes with its source: the matrix by the transform's revision, the box by the mesh
 * and by the matrix it was made from, the layer by a count of layer changes. OnEnable and
 * OnDisable keep each renderer's place in the list, so leaving needs no search.
 */
#include "engine/render/Renderer.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

namespace engine {
namespace {

std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

std::uint64_t NextOrder() {
    static std::uint64_t order = 0;
    return ++order;
}

}  // namespace

Renderer::Renderer() : m_order(NextOrder()) {}

Renderer::~Renderer() {
    // Normally gone at OnDisable; a renderer destroyed without its hooks
    // (never awoken) was never listed.
    if (m_registryIndex >= 0) OnDisable();
}

std::shared_ptr<Material> Renderer::material() {
    // A shared material is copied on the first call only, until another one is set; later calls
    // return the same copy. With no material the result is null.
    if (m_material && !m_ownsMaterial) {
        m_material = std::make_shared<Material>(*m_material);
        m_material->SetName(m_material->Name() + " (Instance)");
        m_ownsMaterial = true;
    }
    return m_material;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    m_material = std::move(material);
    m_ownsMaterial = true;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    m_material = std::move(material);
    m_ownsMaterial = false;
}

Bounds Renderer::bounds() const {
    const Mesh* mesh = DrawMesh();
    if (!mesh) return Bounds(transform().Position(), glm::vec3(0.0f));
    return WorldBounds(*mesh);
}

const glm::mat4& Renderer::WorldMatrix() const {
    const std::uint64_t revision = transform().Revision();
    if (revision != m_matrixRevision) {
        m_worldMatrix = transform().LocalToWorldMatrix();
        m_matrixRevision = revision;
    }
    return m_worldMatrix;
}

const Bounds& Renderer::WorldBounds(const Mesh& mesh) const {
    const glm::mat4* world = nullptr;
    return WorldBounds(mesh, world);
}

const Bounds& Renderer::WorldBounds(const Mesh& mesh, const glm::mat4*& worldOut) const {
    const glm::mat4& world = WorldMatrix();
    worldOut = &world;
    // WorldMatrix ran first, so m_matrixRevision is already that of the matrix used here.
    if (m_boundsMesh != &mesh || m_boundsMeshRevision != mesh.Revision() || m_boundsMatrixRevision != m_matrixRevision) {
        m_worldBounds = mesh.GetBounds().Transformed(world);
        m_boundsMesh = &mesh;
        m_boundsMeshRevision = mesh.Revision();
        m_boundsMatrixRevision = m_matrixRevision;
    }
    return m_worldBounds;
}

int Renderer::Layer() const {
    const std::uint64_t changes = GameObject::LayerChanges();
    if (m_layerStamp != changes) {
        m_layer = gameObject().Layer();
        m_layerStamp = changes;
    }
    return m_layer;
}

const std::vector<Renderer*>& Renderer::Enabled() { return Registry(); }

void Renderer::OnEnable() {
    if (m_registryIndex >= 0) return;
    auto& r = Registry();
    m_registryIndex = static_cast<int>(r.size());
    r.push_back(this);
}

void Renderer::OnDisable() {
    if (m_registryIndex < 0) return;
    auto& r = Registry();
    const auto index = static_cast<std::size_t>(m_registryIndex);
    if (index < r.size() && r[index] == this) {
        // The last entry fills the gap: disabling A in A, B, C leaves C, B with C's index now 0.
        // When this renderer is itself the last, the index is written back to it, so the reset to
        // -1 has to come after.
        r[index] = r.back();
        r[index]->m_registryIndex = m_registryIndex;
        r.pop_back();
    }
    m_registryIndex = -1;
}

}  // namespace engine
