/*
 * Draws a texture as one quad over the whole rectangle; the setters mark the vertices dirty only
 * when the value changes.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void RawImage::SetTexture(std::shared_ptr<Texture2D> texture) {
    if (texture == m_texture) return;
    m_texture = std::move(texture);
    SetVerticesDirty();
}

void RawImage::SetUvRect(Rect uv) {
    if (uv == m_uvRect) return;
    m_uvRect = uv;
    SetVerticesDirty();
}

void RawImage::SetNativeSize() {
    RectTransform* rect = GetRectTransform();
    if (!m_texture || !rect) return;
    // Joined anchors make the size delta the full size: a 256 by 128 texture with half its width
    // shown gives 128 by 128.
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta({static_cast<float>(m_texture->Width()) * m_uvRect.width,
                        static_cast<float>(m_texture->Height()) * m_uvRect.height});
}

void RawImage::OnPopulateMesh(UiMesh& mesh, const Rect& rect, float) {
    mesh.AddQuad(rect.Min(), rect.Max(), m_uvRect.Min(), m_uvRect.Max(), VertexColor());
}

}  // namespace engine::ui
