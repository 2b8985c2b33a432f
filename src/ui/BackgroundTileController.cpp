/*
 * Keeps a tiling material's texture scale in step with the rectangle's size, comparing against the
 * last seen rectangle each frame.
 */
#include "src/ui/BackgroundTileController.h"

#include "engine/render/Material.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace tesselka {

void BackgroundTileController::Awake() {
    m_rectTransform = engine::ui::RectTransform::Of(gameObject());
    m_image = gameObject().GetComponent<engine::ui::Image>();
    m_material = std::make_shared<engine::Material>("Custom/TilingShader");
    if (m_image) m_image->SetMaterial(m_material.get());
}

void BackgroundTileController::Update() {
    if (!m_rectTransform || m_elementSize <= 0.0f) return;
    const engine::Rect rect = m_rectTransform->GetRect();
    // The scale is written on a change only: 1024 by 768 with an element size of 512 gives 2 by
    // 1.5 tiles.
    if (rect == m_rect) return;
    m_rect = rect;
    m_material->SetMainTextureScale({rect.width / m_elementSize, rect.height / m_elementSize});
}

}  // namespace tesselka
