#pragma once
// One filled or stroked element of an SVG picture after tessellation: its
// triangles, whether it has a fill, and a fill colour that can be changed
// afterwards (a board recolours a region by setting it and rebuilding the
// mesh of the region's group). Coordinates are in SVG units, y down.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Texture2D.h"

namespace engine {

class TessellatedShape {
public:
    TessellatedShape() = default;
    TessellatedShape(std::vector<glm::vec2> vertices, std::vector<std::uint32_t> indices, bool hasFill, Color fill)
        : m_vertices(std::move(vertices)), m_indices(std::move(indices)), m_hasFill(hasFill), m_fill(fill) {}

    // Three indices per triangle into Vertices().
    const std::vector<glm::vec2>& Vertices() const { return m_vertices; }
    const std::vector<std::uint32_t>& Indices() const { return m_indices; }
    std::size_t TriangleCount() const { return m_indices.size() / 3; }

    // A shape without fill (a stroke only) has a colour too: the stroke's.
    bool HasFill() const { return m_hasFill; }
    const Color& FillColor() const { return m_fill; }
    void SetFillColor(const Color& color) { m_fill = color; }

private:
    std::vector<glm::vec2> m_vertices;
    std::vector<std::uint32_t> m_indices;
    bool m_hasFill = false;
    Color m_fill{0, 0, 0, 1};
};

using TessellatedShapePtr = std::shared_ptr<TessellatedShape>;

}  // namespace engine
