#pragma once
// A tiled background: the tiling material's texture scale follows the
// rectangle so one tile keeps m_elementSize canvas units whatever the size.

#include <memory>

#include "engine/render/Rect.h"
#include "engine/runtime/Component.h"

namespace engine {
class Material;
}
namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace tesselka {

class BackgroundTileController : public engine::Component {
public:
    float m_elementSize = 512.0f;  // tile size in canvas units

    void Awake() override;
    void Update() override;

    engine::Material* TileMaterial() const { return m_material.get(); }

private:
    engine::ui::RectTransform* m_rectTransform = nullptr;
    engine::ui::Image* m_image = nullptr;
    engine::Rect m_rect{0.0f, 0.0f, 0.0f, 0.0f};
    std::shared_ptr<engine::Material> m_material;
};

}  // namespace tesselka
