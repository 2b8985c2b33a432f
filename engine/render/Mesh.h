#pragma once
// A mesh built at run time: positions, texture coordinates, vertex colours,
// normals and a triangle list. Triangles whose corners appear clockwise to
// the viewer face it (left-handed world). The renderer uploads the mesh
// again whenever its revision changes.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Bounds.h"
#include "engine/render/GpuHandles.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Object.h"

namespace engine {

class Mesh : public Object {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : Object(std::move(name)) {}
    // A copy of another mesh's data (a new mesh).
    Mesh(const Mesh& other);
    ~Mesh() override;
    Mesh& operator=(const Mesh&) = delete;

    // Drops every vertex attribute and the triangles.
    void Clear();

    const std::vector<glm::vec3>& Vertices() const { return m_vertices; }
    // Also recomputes the bounds.
    void SetVertices(std::vector<glm::vec3> vertices);
    const std::vector<glm::vec2>& UVs() const { return m_uvs; }
    void SetUVs(std::vector<glm::vec2> uvs);
    const std::vector<Color>& Colors() const { return m_colors; }
    void SetColors(std::vector<Color> colors);
    void SetColors32(std::span<const Color32> colors);
    const std::vector<glm::vec3>& Normals() const { return m_normals; }
    void SetNormals(std::vector<glm::vec3> normals);
    // Face normals averaged at each vertex.
    void RecalculateNormals();
    // Three indices per triangle.
    const std::vector<int>& Triangles() const { return m_triangles; }
    void SetTriangles(std::vector<int> triangles);

    int VertexCount() const { return static_cast<int>(m_vertices.size()); }
    const Bounds& GetBounds() const { return m_bounds; }
    void RecalculateBounds();

    // Whether the triangle list only names existing vertices and the
    // attribute lists are empty or as long as the vertex list (cached until
    // the mesh changes).
    bool IsValid() const;

    std::uint64_t Revision() const { return m_revision; }

    // The quad from (-1, -1) to (1, 1) in the z = 0 plane, texture
    // coordinates 0..1, facing a camera that looks along +z.
    static std::shared_ptr<Mesh> CreateQuad(float halfWidth = 1.0f, float halfHeight = 1.0f);
    // A cube of the given size centred on the origin, every face outward
    // with texture coordinates 0..1.
    static std::shared_ptr<Mesh> CreateCube(float size = 1.0f);

    // The renderer's GPU copy.
    detail::GpuMeshBuffers& Gpu() const { return m_gpu; }

private:
    void Changed() { ++m_revision; }

    std::vector<glm::vec3> m_vertices;
    std::vector<glm::vec2> m_uvs;
    std::vector<Color> m_colors;
    std::vector<glm::vec3> m_normals;
    std::vector<int> m_triangles;
    Bounds m_bounds;
    std::uint64_t m_revision = 1;
    mutable std::uint64_t m_validRevision = 0;
    mutable bool m_valid = false;
    mutable detail::GpuMeshBuffers m_gpu;
};

}  // namespace engine
