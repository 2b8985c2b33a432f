#pragma once
// The base of the components that draw a mesh with a material: the mesh
// renderer (with a MeshFilter beside it) and the sprite renderer. A
// renderer draws while it is enabled and its object active, for every
// camera whose culling mask holds the object's layer.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/runtime/Component.h"

namespace engine {

class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    // This renderer's own material: on first use after a shared one was
    // set, a copy of it that only this renderer uses.
    std::shared_ptr<Material> material();
    // Makes the material this renderer's own (it is not copied on use).
    void SetMaterial(std::shared_ptr<Material> material);
    // The material as set, shared with whoever else holds it.
    const std::shared_ptr<Material>& sharedMaterial() const { return m_material; }
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // Among transparent objects: lower orders draw first, before distance.
    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    // The mesh drawn, in the object's local space; none draws nothing.
    virtual const Mesh* DrawMesh() const = 0;
    // A texture that replaces the material's "_MainTex" (the sprite's).
    virtual const Texture2D* MainTextureOverride() const { return nullptr; }

    // The world box of the drawn mesh.
    Bounds bounds() const;
    // The object-to-world matrix, cached until the transform changes.
    const glm::mat4& WorldMatrix() const;
    // The world box of the mesh, cached until the transform or the mesh changes.
    const Bounds& WorldBounds(const Mesh& mesh) const;
    // Both at once, with one look up the transform's parents (the camera
    // asks this of every renderer in every frame).
    const Bounds& WorldBounds(const Mesh& mesh, const glm::mat4*& world) const;

    // The object's layer, kept until any object's layer changes.
    int Layer() const;

    std::uint64_t Order() const { return m_order; }
    // Every renderer that is enabled on an active object (unordered).
    static const std::vector<Renderer*>& Enabled();

    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Material> m_material;
    bool m_ownsMaterial = false;
    int m_sortingOrder = 0;
    std::uint64_t m_order;
    int m_registryIndex = -1;
    mutable int m_layer = 0;
    mutable std::uint64_t m_layerStamp = 0;
    mutable std::uint64_t m_matrixRevision = 0;
    mutable glm::mat4 m_worldMatrix{1.0f};
    mutable const Mesh* m_boundsMesh = nullptr;
    mutable std::uint64_t m_boundsMeshRevision = 0;
    mutable std::uint64_t m_boundsMatrixRevision = 0;
    mutable Bounds m_worldBounds;
};

}  // namespace engine
