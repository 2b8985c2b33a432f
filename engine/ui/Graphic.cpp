/*
 * Holds the drawing state that UI elements share and caches the mesh built from it. Setters store
 * a value and mark the UI changed; a change that alters vertices also raises m_meshDirty, which
 * stays up until GetMesh next rebuilds through the virtual OnPopulateMesh. Layout takes a separate
 * path, through LayoutRebuilder.
 */
#include "engine/ui/Graphic.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiParts.h"

namespace engine::ui {

Graphic::Graphic() : UiBehaviour(kRoleGraphic) {}

void Graphic::SetColor(Color color) {
    if (color == m_color) return;
    m_color = color;
    SetVerticesDirty();
}

void Graphic::SetMaterial(Material* material) {
    m_material = material;
    MarkUiChanged();
}

void Graphic::SetRaycastTarget(bool value) {
    m_raycastTarget = value;
    MarkUiChanged();
}

// VertexColor reads m_color alone, so a tint change leaves the cached mesh valid and skips
// SetVerticesDirty.
void Graphic::SetTint(Color tint) {
    if (tint == m_tint) return;
    m_tint = tint;
    MarkUiChanged();
}

RectTransform* Graphic::GetRectTransform() const {
    // The cached pointer is looked up again once its transform is no longer alive; the result can
    // still be null, so callers check it.
    if (!m_rect || !m_rect->IsAlive()) m_rect = PartsOf(gameObject()).rect;
    return m_rect;
}

Canvas* Graphic::GetCanvas() const {
    for (const Transform* t = &transform(); t; t = t->Parent()) {
        if (Canvas* canvas = PartsOf(t->gameObject()).canvas; canvas && Live(canvas)) return canvas;
    }
    return nullptr;
}

void Graphic::SetVerticesDirty() {
    m_meshDirty = true;
    MarkUiChanged();
}

void Graphic::SetLayoutDirty() {
    if (RectTransform* rect = GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rect);
}

void Graphic::SetAllDirty() {
    SetVerticesDirty();
    SetLayoutDirty();
}

bool Graphic::Raycast(glm::vec2 screenPoint, const Camera* camera) const {
    const RectTransform* rect = GetRectTransform();
    if (!rect || !RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint, camera)) return false;
    return IsRaycastLocationValid(screenPoint, camera);
}

const UiMesh& Graphic::GetMesh(float pixelScale) {
    const RectTransform* rect = GetRectTransform();
    const Rect r = rect ? rect->GetRect() : Rect{};
    const std::uint64_t key = MeshInputsKey();
    // The rectangle, scale and key are compared here because they can change without any setter
    // raising the dirty flag.
    if (m_meshDirty || r != m_meshRect || pixelScale != m_meshScale || key != m_meshKey) {
        m_mesh.Clear();
        OnPopulateMesh(m_mesh, r, pixelScale);
        m_meshDirty = false;
        m_meshRect = r;
        m_meshScale = pixelScale;
        // Read again because OnPopulateMesh may itself change what the key reports; storing the
        // earlier value would force another rebuild on the next call.
        m_meshKey = MeshInputsKey();
    }
    return m_mesh;
}

void Graphic::OnPopulateMesh(UiMesh& mesh, const Rect& rect, float) {
    mesh.AddQuad(rect.Min(), rect.Max(), {0, 0}, {1, 1}, VertexColor());
}

void Graphic::Awake() { m_rect = RectTransform::Of(gameObject()); }

void Graphic::OnEnable() {
    SetAllDirty();
}

void Graphic::OnDisable() {
    MarkUiChanged();
    SetLayoutDirty();
}

void Graphic::OnDestroy() { MarkUiChanged(); }

}  // namespace engine::ui
