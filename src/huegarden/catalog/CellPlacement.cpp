/*
 * Finds where a pooled cell would stand by actually placing one and reading its transform back.
 * The first Place spawns the cell, later calls move that same cell, and the destructor returns it
 * to the pool.
 */
#include "src/huegarden/catalog/CellPlacement.h"

#include "src/huegarden/catalog/PoolManager.h"

namespace huegarden {

CellPlacer::CellPlacer(PoolManager* pools, std::string_view templatePath, engine::ui::RectTransform* content)
    : m_pools(pools), m_path(templatePath), m_content(content) {}

CellPlacer::~CellPlacer() {
    if (m_pools && m_cell) m_pools->UnSpawn(m_cell.Get());
}

std::optional<glm::vec3> CellPlacer::Place(glm::vec2 anchor, glm::vec2 anchoredPosition) {
    if (!m_pools || !m_content) return std::nullopt;
    // The flag is set before spawning, so a failed spawn is not tried again for each remaining
    // position.
    if (!m_tried) {
        m_tried = true;
        m_cell = m_pools->Spawn(m_path, &m_content->gameObject());
    }
    engine::GameObject* cell = m_cell.Get();
    engine::ui::RectTransform* rect = cell ? engine::ui::RectTransform::Of(*cell) : nullptr;
    if (!rect) return std::nullopt;
    // Anchors go first because the anchored position is measured from them.
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(anchoredPosition);
    return cell->transform().LocalPosition();
}

void SetContentHeight(engine::ui::RectTransform* content, float height) {
    if (content) content->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Vertical, height);
}

void SetContentWidth(engine::ui::RectTransform* content, float width) {
    if (content) content->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Horizontal, width);
}

}  // namespace huegarden
