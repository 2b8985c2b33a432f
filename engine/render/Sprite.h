#pragma once
// A sprite: a rectangle of a texture with a pivot, a pixels-per-unit scale
// and a nine-slice border.

#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Bounds.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Object.h"

namespace engine {

class Sprite : public Object {
public:
    // rect: in texture pixels; pivot: normalized within the rect; border:
    // left, bottom, right, top in pixels. Nothing (logged) without a
    // texture, for a rect outside it or a scale that is not positive.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                          glm::vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                          glm::vec4 border = glm::vec4(0.0f));
    // The whole texture, pivot in the middle.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, float pixelsPerUnit = 100.0f);

    const std::shared_ptr<Texture2D>& texture() const { return m_texture; }
    const Rect& rect() const { return m_rect; }
    glm::vec2 pivot() const { return m_pivot; }
    float pixelsPerUnit() const { return m_pixelsPerUnit; }
    glm::vec4 border() const { return m_border; }
    // The rect in texture coordinates (0..1).
    Rect uvRect() const;
    // The sprite's box in world units, around its pivot.
    Bounds bounds() const;

    Sprite(std::shared_ptr<Texture2D> texture, const Rect& rect, glm::vec2 pivot, float pixelsPerUnit, glm::vec4 border);

private:
    std::shared_ptr<Texture2D> m_texture;
    Rect m_rect;
    glm::vec2 m_pivot;
    float m_pixelsPerUnit;
    glm::vec4 m_border;
};

}  // namespace engine
