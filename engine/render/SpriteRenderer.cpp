/*
 * Turns the sprite, colour and flip flags into a four-vertex quad kept between calls. The setters
 * leave the mesh alone; DrawMesh compares the current values with those the quad was built from
 * and refills the same Mesh object when one differs.
 */
#include "engine/render/SpriteRenderer.h"

namespace engine {

SpriteRenderer::SpriteRenderer() { SetSharedMaterial(DefaultMaterial()); }

const std::shared_ptr<Material>& SpriteRenderer::DefaultMaterial() {
    static const std::shared_ptr<Material> material = std::make_shared<Material>("Sprites/Default");
    return material;
}

const Mesh* SpriteRenderer::DrawMesh() const {
    if (!m_sprite || !m_sprite->texture()) return nullptr;
    if (m_quad && m_quadSprite == m_sprite.get() && m_quadColor == m_color && m_quadFlipX == m_flipX &&
        m_quadFlipY == m_flipY)
        return m_quad.get();
    if (!m_quad) m_quad = std::make_shared<Mesh>("Sprite");
    const Bounds b = m_sprite->bounds();
    const glm::vec3 lo = b.min(), hi = b.max();
    const Rect uv = m_sprite->uvRect();
    float u0 = uv.xMin(), u1 = uv.xMax(), v0 = uv.yMin(), v1 = uv.yMax();
    // Flipping swaps texture coordinates, not corners, so the box stays put even around an
    // off-centre pivot and the winding is unchanged.
    if (m_flipX) std::swap(u0, u1);
    if (m_flipY) std::swap(v0, v1);
    m_quad->SetVertices({{lo.x, lo.y, 0}, {hi.x, lo.y, 0}, {lo.x, hi.y, 0}, {hi.x, hi.y, 0}});
    m_quad->SetUVs({{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}});
    m_quad->SetColors({m_color, m_color, m_color, m_color});
    // Both triangles run clockwise with y up and share the diagonal between corners 0 and 3.
    m_quad->SetTriangles({0, 3, 1, 2, 3, 0});
    m_quadSprite = m_sprite.get();
    m_quadColor = m_color;
    m_quadFlipX = m_flipX;
    m_quadFlipY = m_flipY;
    return m_quad.get();
}

const Texture2D* SpriteRenderer::MainTextureOverride() const {
    return m_sprite ? m_sprite->texture().get() : nullptr;
}

}  // namespace engine
