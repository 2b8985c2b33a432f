/*
 * Looks up the object's MeshFilter when none is held, remembers it, and returns its shared mesh or
 * null.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/runtime/GameObject.h"

namespace engine {

const Mesh* MeshRenderer::DrawMesh() const {
    MeshFilter* filter = m_filter.Get();
    if (!filter) {
        filter = gameObject().GetComponent<MeshFilter>();
        m_filter = filter;
        if (!filter) return nullptr;
    }
    return filter->sharedMesh().get();
}

}  // namespace engine
