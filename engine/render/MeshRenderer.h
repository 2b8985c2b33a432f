#pragma once
// Draws the mesh of the MeshFilter on the same object.

#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Object.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    const Mesh* DrawMesh() const override;

private:
    mutable Ref<MeshFilter> m_filter;
};

}  // namespace engine
