/*
 * Ties a pixel rectangle to a shared texture and derives from it the texture coordinates and the
 * world-unit box. Both Create overloads end in the same checks, while the constructor stores its
 * arguments unchecked, so code that calls it directly must already meet them.
 */
#include "engine/render/Sprite.h"

#include "engine/log/Log.h"

namespace engine {

// The base is initialised before the members, so the name is read before texture is moved from.
Sprite::Sprite(std::shared_ptr<Texture2D> texture, const Rect& rect, glm::vec2 pivot, float pixelsPerUnit,
               glm::vec4 border)
    : Object(texture ? texture->Name() : std::string()),
      m_texture(std::move(texture)),
      m_rect(rect),
      m_pivot(pivot),
      m_pixelsPerUnit(pixelsPerUnit),
      m_border(border) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect, glm::vec2 pivot,
                                       float pixelsPerUnit, glm::vec4 border) {
    if (!texture) {
        Log::Error("Sprite: no texture");
        return nullptr;
    }
    // Negated so that NaN is refused as well.
    if (!(pixelsPerUnit > 0.0f)) {
        Log::Error("Sprite: pixels per unit must be above 0");
        return nullptr;
    }
    if (rect.x < 0 || rect.y < 0 || rect.width < 0 || rect.height < 0 ||
        rect.xMax() > static_cast<float>(texture->Width()) || rect.yMax() > static_cast<float>(texture->Height())) {
        Log::Error("Sprite: the rectangle lies outside the texture");
        return nullptr;
    }
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit, border);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, float pixelsPerUnit) {
    if (!texture) {
        Log::Error("Sprite: no texture");
        return nullptr;
    }
    // Measured before the move below empties texture.
    const Rect rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    return Create(std::move(texture), rect, {0.5f, 0.5f}, pixelsPerUnit);
}

Rect Sprite::uvRect() const {
    // Without a texture or with a zero size the divisor is 1, which avoids dividing by zero.
    const float w = m_texture && m_texture->Width() > 0 ? static_cast<float>(m_texture->Width()) : 1.0f;
    const float h = m_texture && m_texture->Height() > 0 ? static_cast<float>(m_texture->Height()) : 1.0f;
    return Rect(m_rect.x / w, m_rect.y / h, m_rect.width / w, m_rect.height / h);
}

Bounds Sprite::bounds() const {
    const glm::vec2 size = m_rect.size() / m_pixelsPerUnit;
    // The pivot lands on the origin: 200 by 100 pixels at 100 per unit with pivot (0, 0) gives
    // lower (0, 0) and centre (1, 0.5).
    const glm::vec2 lower = -m_pivot * size;
    return Bounds(glm::vec3(lower + size * 0.5f, 0.0f), glm::vec3(size, 0.0f));
}

}  // namespace engine
