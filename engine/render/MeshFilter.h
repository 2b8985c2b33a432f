#pragma once
// Holds the mesh that the MeshRenderer beside it draws (and that a mesh or
// box collider may take its shape from).

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/runtime/Component.h"

namespace engine {

class MeshFilter : public Component {
public:
    // The mesh as set, possibly shared with other filters.
    const std::shared_ptr<Mesh>& sharedMesh() const { return m_mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) {
        m_mesh = std::move(mesh);
        m_owns = false;
    }
    // This filter's own mesh: a new empty one when there is none, a copy on
    // first use when the one set is shared.
    std::shared_ptr<Mesh> mesh() {
        if (!m_mesh) {
            m_mesh = std::make_shared<Mesh>();
            m_owns = true;
        } else if (!m_owns) {
            m_mesh = std::make_shared<Mesh>(*m_mesh);
            m_owns = true;
        }
        return m_mesh;
    }
    void SetMesh(std::shared_ptr<Mesh> mesh) {
        m_mesh = std::move(mesh);
        m_owns = true;
    }

private:
    std::shared_ptr<Mesh> m_mesh;
    bool m_owns = false;
};

}  // namespace engine
