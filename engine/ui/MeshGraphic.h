#pragma once
// Draws the run-time mesh of the MeshFilter on the same object as part of
// its canvas: the mesh's x and y are positions in the rectangle's own units
// (the pivot at the origin), its vertex colours times the graphic's colour
// are the colours (white without vertex colours), and its z is ignored.
// So the mesh moves and scales with its rectangle, stands in tree order
// among the other graphics (a later sibling draws over an earlier one,
// whatever its depth) and is clipped by the masks above it. The mesh may
// change at any time: the graphic notices a new mesh or a new revision of
// it before the next layout.

#include <cstdint>

#include "engine/ui/Graphic.h"

namespace engine {
class Mesh;
}

namespace engine::ui {

class MeshGraphic : public Graphic {
public:
    void LateUpdate() override;

protected:
    void OnPopulateMesh(UiMesh& mesh, const Rect& rect, float pixelScale) override;
    std::uint64_t MeshInputsKey() const override;

private:
    const Mesh* CurrentMesh() const;

    const Mesh* m_seenMesh = nullptr;
    std::uint64_t m_seenRevision = 0;
};

}  // namespace engine::ui
