/*
 * Merges a list of tessellated shapes into one mesh in two passes: the first totals vertices and
 * indices so each array is reserved once, the second copies scaled points, fill colours and
 * rebased indices.
 */
#include "engine/render/ShapeMesh.h"

#include <cmath>

namespace engine {

void FillMesh(Mesh& mesh, std::span<const TessellatedShapePtr> shapes, float pixelsPerUnit, bool flipYAxis) {
    // The isfinite test makes an infinite pixelsPerUnit count as 1 too; NaN already fails the
    // comparison.
    const float scale = pixelsPerUnit > 0.0f && std::isfinite(pixelsPerUnit) ? 1.0f / pixelsPerUnit : 1.0f;
    const float ySign = flipYAxis ? -1.0f : 1.0f;
    std::size_t vertexCount = 0, indexCount = 0;
    for (const TessellatedShapePtr& shape : shapes) {
        if (!shape) continue;
        vertexCount += shape->Vertices().size();
        indexCount += shape->Indices().size();
    }
    std::vector<glm::vec3> vertices;
    std::vector<Color> colors;
    std::vector<int> triangles;
    vertices.reserve(vertexCount);
    colors.reserve(vertexCount);
    triangles.reserve(indexCount);
    for (const TessellatedShapePtr& shape : shapes) {
        if (!shape) continue;
        const auto base = static_cast<int>(vertices.size());
        for (const glm::vec2& p : shape->Vertices()) {
            vertices.emplace_back(p.x * scale, p.y * scale * ySign, 0.0f);
            colors.push_back(shape->FillColor());
        }
        // Indices count from 0 within their own shape, so they shift by the vertices already
        // added: after a 4-vertex shape, index 2 becomes 6.
        for (std::uint32_t index : shape->Indices()) triangles.push_back(base + static_cast<int>(index));
    }
    mesh.Clear();
    mesh.SetVertices(std::move(vertices));
    mesh.SetColors(std::move(colors));
    mesh.SetTriangles(std::move(triangles));
}

}  // namespace engine
