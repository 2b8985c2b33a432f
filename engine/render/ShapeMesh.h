#pragma once
// Tessellated shapes drawn as one mesh: every shape's triangles in list
// order, each vertex in its shape's fill colour, so recolouring a shape
// means filling the mesh again.

#include <span>

#include "engine/render/Mesh.h"
#include "engine/render/TessellatedShape.h"

namespace engine {

// Clears the mesh and fills it from the shapes: a shape point (x, y) becomes
// the vertex (x, y) / pixelsPerUnit (y negated when flipYAxis is set), at
// z = 0. Absent shapes are passed over; a pixelsPerUnit of 0 or less counts
// as 1.
void FillMesh(Mesh& mesh, std::span<const TessellatedShapePtr> shapes, float pixelsPerUnit, bool flipYAxis);

}  // namespace engine
