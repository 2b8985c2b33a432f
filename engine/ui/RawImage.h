#pragma once
// A texture drawn in a rectangle, showing the part of it given by a
// texture rectangle in 0..1 coordinates (x, y, width, height).

#include <memory>

#include "engine/ui/Graphic.h"

namespace engine::ui {

class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture2D>& GetTexture() const { return m_texture; }
    void SetTexture(std::shared_ptr<Texture2D> texture);
    Rect UvRect() const { return m_uvRect; }
    void SetUvRect(Rect uv);
    // Sizes the rectangle to the texture's shown part in pixels.
    void SetNativeSize();

    const Texture2D* MainTexture() const override { return m_texture.get(); }

protected:
    void OnPopulateMesh(UiMesh& mesh, const Rect& rect, float pixelScale) override;

private:
    std::shared_ptr<Texture2D> m_texture;
    Rect m_uvRect{0, 0, 1, 1};
};

}  // namespace engine::ui
