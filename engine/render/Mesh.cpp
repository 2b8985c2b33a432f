/*
 * Keeps a mesh's lists on the CPU and tracks when they change. The setters, Clear and
 * RecalculateNormals end in Changed(), which raises the revision; IsValid compares that number
 * with the one it last checked, so its verdict is worked out once per revision. RecalculateBounds
 * leaves the revision alone, and SetVertices calls it so that the bounds follow the positions. The
 * lists may disagree in length between setter calls, as long as they agree again by the time
 * IsValid is asked.
 */
#include "engine/render/Mesh.h"

#include <string>

#include "engine/log/Log.h"

namespace engine {

// The revision, the cached verdict and the GPU buffers are left at their defaults. Buffers belong
// to one mesh, because the destructor releases them; copying the handles would release them twice.
Mesh::Mesh(const Mesh& other)
    : Object(other.Name()),
      m_vertices(other.m_vertices),
      m_uvs(other.m_uvs),
      m_colors(other.m_colors),
      m_normals(other.m_normals),
      m_triangles(other.m_triangles),
      m_bounds(other.m_bounds) {}

Mesh::~Mesh() { detail::ReleaseGpuMesh(m_gpu); }

void Mesh::Clear() {
    m_vertices.clear();
    m_uvs.clear();
    m_colors.clear();
    m_normals.clear();
    m_triangles.clear();
    m_bounds = Bounds();
    Changed();
}

void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
    m_vertices = std::move(vertices);
    RecalculateBounds();
    Changed();
}

void Mesh::SetUVs(std::vector<glm::vec2> uvs) {
    m_uvs = std::move(uvs);
    Changed();
}

void Mesh::SetColors(std::vector<Color> colors) {
    m_colors = std::move(colors);
    Changed();
}

void Mesh::SetColors32(std::span<const Color32> colors) {
    m_colors.clear();
    m_colors.reserve(colors.size());
    for (const Color32& c : colors) m_colors.push_back(Color::FromBytes(c));
    Changed();
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
    m_normals = std::move(normals);
    Changed();
}

void Mesh::SetTriangles(std::vector<int> triangles) {
    m_triangles = std::move(triangles);
    Changed();
}

void Mesh::RecalculateBounds() {
    // An empty list has no front() to start from, so it gets default bounds.
    if (m_vertices.empty()) {
        m_bounds = Bounds();
        return;
    }
    // Starting from a real vertex keeps the origin out of the box: x values 2 and 5 give 2..5, not
    // 0..5.
    glm::vec3 lo = m_vertices.front(), hi = m_vertices.front();
    for (const glm::vec3& v : m_vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    m_bounds = Bounds::FromMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> normals(m_vertices.size(), glm::vec3(0.0f));
    // Indices are followed only in a valid mesh, since a bad one would read outside the vertex
    // list. Otherwise the sums stay zero and each vertex gets the fallback normal below.
    if (IsValid()) {
        for (std::size_t i = 0; i + 2 < m_triangles.size(); i += 3) {
            const auto a = static_cast<std::size_t>(m_triangles[i]);
            const auto b = static_cast<std::size_t>(m_triangles[i + 1]);
            const auto c = static_cast<std::size_t>(m_triangles[i + 2]);
            // For corners that appear clockwise from the front, (b - a) x (c - a)
            // points toward the viewer in this left-handed world.
            const glm::vec3 n = glm::cross(m_vertices[b] - m_vertices[a], m_vertices[c] - m_vertices[a]);
            // The cross product is added unnormalized. Its length is twice the triangle's area, so
            // larger triangles pull the shared normal harder.
            normals[a] += n;
            normals[b] += n;
            normals[c] += n;
        }
    }
    for (glm::vec3& n : normals) {
        const float length = glm::length(n);
        // A vertex that no triangle uses, or whose normals cancel out, has length zero; dividing
        // by it would give NaN.
        n = length > 0.0f ? n / length : glm::vec3(0.0f, 0.0f, -1.0f);
    }
    m_normals = std::move(normals);
    Changed();
}

bool Mesh::IsValid() const {
    // The checked revision starts at 0 and the mesh's own at 1, so the first call does the full
    // check.
    if (m_validRevision == m_revision) return m_valid;
    m_validRevision = m_revision;
    // Stored before the checks, so that any early return leaves "invalid" cached and the error is
    // not logged again for this revision.
    m_valid = false;
    auto invalid = [this](const std::string& why) {
        // Once per change of the mesh, not once per frame.
        Log::Error("Mesh '" + Name() + "' " + why + "; it is not drawn or hit");
        return false;
    };
    const std::size_t count = m_vertices.size();
    if (!m_uvs.empty() && m_uvs.size() != count) return invalid("has a texture coordinate list of another length");
    if (!m_colors.empty() && m_colors.size() != count) return invalid("has a colour list of another length");
    if (!m_normals.empty() && m_normals.size() != count) return invalid("has a normal list of another length");
    if (m_triangles.size() % 3 != 0) return invalid("has a triangle list that is not a multiple of three");
    for (int index : m_triangles) {
        if (index < 0 || static_cast<std::size_t>(index) >= count) {
            return invalid("has a triangle naming vertex " + std::to_string(index) + " of " + std::to_string(count));
        }
    }
    m_valid = true;
    return true;
}

std::shared_ptr<Mesh> Mesh::CreateQuad(float halfWidth, float halfHeight) {
    auto mesh = std::make_shared<Mesh>("Quad");
    mesh->SetVertices({{-halfWidth, -halfHeight, 0}, {halfWidth, -halfHeight, 0}, {-halfWidth, halfHeight, 0},
                       {halfWidth, halfHeight, 0}});
    mesh->SetUVs({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    // Corners are bottom-left, bottom-right, top-left, top-right. Seen from -z, 0-3-1 and 2-3-0
    // both run clockwise, which agrees with the -z normals below.
    mesh->SetTriangles({0, 3, 1, 2, 3, 0});
    mesh->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    return mesh;
}

std::shared_ptr<Mesh> Mesh::CreateCube(float size) {
    const float h = size * 0.5f;
    // Each face: its outward normal and two in-face axes (right, up) chosen
    // so that the corners listed bottom-left, bottom-right, top-left,
    // top-right appear clockwise from outside.
    struct Face {
        glm::vec3 normal, right, up;
    };
    const Face faces[6] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},   // front (toward -z)
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},   // back
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // left
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // right
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    // top
        {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},  // bottom
    };
    std::vector<glm::vec3> vertices, normals;
    std::vector<glm::vec2> uvs;
    std::vector<int> triangles;
    for (const Face& f : faces) {
        // Faces share no vertices, because a corner needs a different normal on each face: 24
        // vertices and 36 indices in all, with the last face starting at 20.
        const int base = static_cast<int>(vertices.size());
        const glm::vec3 c = f.normal * h;
        vertices.push_back(c - f.right * h - f.up * h);
        vertices.push_back(c + f.right * h - f.up * h);
        vertices.push_back(c - f.right * h + f.up * h);
        vertices.push_back(c + f.right * h + f.up * h);
        uvs.insert(uvs.end(), {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
        for (int i = 0; i < 4; ++i) normals.push_back(f.normal);
        triangles.insert(triangles.end(), {base, base + 3, base + 1, base + 2, base + 3, base});
    }
    auto mesh = std::make_shared<Mesh>("Cube");
    mesh->SetVertices(std::move(vertices));
    mesh->SetUVs(std::move(uvs));
    mesh->SetNormals(std::move(normals));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

}  // namespace engine
