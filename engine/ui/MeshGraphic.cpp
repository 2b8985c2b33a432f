/*
 * Copies the MeshFilter's mesh into the canvas mesh, tinted by the graphic's colour. LateUpdate
 * watches for a different mesh or revision and marks the vertices dirty, and MeshInputsKey folds
 * the same two facts into one number.
 */
#include "engine/ui/MeshGraphic.h"

#include "engine/render/MeshFilter.h"
#include "engine/runtime/GameObject.h"

namespace engine::ui {

// Null both without a filter and with a filter that holds no mesh, so callers need one check.
const Mesh* MeshGraphic::CurrentMesh() const {
    const MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh().get() : nullptr;
}

void MeshGraphic::LateUpdate() {
    const Mesh* mesh = CurrentMesh();
    const std::uint64_t revision = mesh ? mesh->Revision() : 0;
    // Both are compared because two meshes may carry the same revision number. The remembered
    // pointer is only compared, never followed.
    if (mesh == m_seenMesh && revision == m_seenRevision) return;
    m_seenMesh = mesh;
    m_seenRevision = revision;
    SetVerticesDirty();
}

std::uint64_t MeshGraphic::MeshInputsKey() const {
    const Mesh* mesh = CurrentMesh();
    // The address tells one mesh from another, the revision its versions.
    return mesh ? (reinterpret_cast<std::uintptr_t>(mesh) * 31u) ^ mesh->Revision() : 0;
}

// Indices are copied without an offset, so the output must hold no vertices beforehand. A
// non-empty colour or UV list is read once per vertex and needs as many entries.
void MeshGraphic::OnPopulateMesh(UiMesh& out, const Rect&, float) {
    const Mesh* mesh = CurrentMesh();
    if (!mesh || !mesh->IsValid()) return;
    const std::vector<glm::vec3>& positions = mesh->Vertices();
    const std::vector<Color>& colors = mesh->Colors();
    const std::vector<glm::vec2>& uvs = mesh->UVs();
    const Color tint = GetColor();
    out.vertices.reserve(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const Color c = colors.empty() ? tint
                                       : Color{colors[i].r * tint.r, colors[i].g * tint.g, colors[i].b * tint.b,
                                               colors[i].a * tint.a};
        out.AddVertex({positions[i].x, positions[i].y}, uvs.empty() ? glm::vec2(0.0f) : uvs[i], c.ToBytes());
    }
    const std::vector<int>& triangles = mesh->Triangles();
    out.indices.reserve(triangles.size());
    for (int index : triangles) out.indices.push_back(static_cast<std::uint32_t>(index));
}

}  // namespace engine::ui
