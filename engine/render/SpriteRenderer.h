#pragma once
// Draws a sprite as a quad in the object's z = 0 plane, tinted by a colour
// (as vertex colour, so sprites of one texture draw together). Uses the
// shared "Sprites/Default" material unless given another.

#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer();

    const std::shared_ptr<Sprite>& sprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) {
        m_sprite = std::move(sprite);
        m_quadSprite = nullptr;  // a new sprite may sit where the old one was
    }
    const Color& color() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    bool flipX() const { return m_flipX; }
    void SetFlipX(bool flip) { m_flipX = flip; }
    bool flipY() const { return m_flipY; }
    void SetFlipY(bool flip) { m_flipY = flip; }

    const Mesh* DrawMesh() const override;
    const Texture2D* MainTextureOverride() const override;

    // The material sprite renderers start with.
    static const std::shared_ptr<Material>& DefaultMaterial();

private:
    std::shared_ptr<Sprite> m_sprite;
    Color m_color{1, 1, 1, 1};
    bool m_flipX = false;
    bool m_flipY = false;
    // The quad, remade when what it shows changes.
    mutable std::shared_ptr<Mesh> m_quad;
    mutable const Sprite* m_quadSprite = nullptr;
    mutable Color m_quadColor{};
    mutable bool m_quadFlipX = false, m_quadFlipY = false;
};

}  // namespace engine
