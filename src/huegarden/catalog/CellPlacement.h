#pragma once
// Where pooled cells stand on a page, found without keeping cells: a cell
// is taken from its pool under the page's content, anchored and placed,
// its position in the content's own coordinates read, and given back. One
// placer borrows one cell for all the positions of a layout pass and gives
// it back when it ends, so a pass costs one spawn however long the list.
// The virtualized pages later test those positions against their viewport
// and make cells only where they overlap.

#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "engine/ui/RectTransform.h"

namespace huegarden {

class PoolManager;

class CellPlacer {
public:
    // Without pools or content every Place answers nothing.
    CellPlacer(PoolManager* pools, std::string_view templatePath, engine::ui::RectTransform* content);
    ~CellPlacer();
    CellPlacer(const CellPlacer&) = delete;
    CellPlacer& operator=(const CellPlacer&) = delete;

    // The local position of a cell anchored at `anchor` (both anchors) and
    // placed at `anchoredPosition`; nothing when no cell could be had.
    std::optional<glm::vec3> Place(glm::vec2 anchor, glm::vec2 anchoredPosition);

private:
    PoolManager* m_pools;
    std::string m_path;
    engine::ui::RectTransform* m_content;
    engine::Ref<engine::GameObject> m_cell;
    bool m_tried = false;
};

// Sets one side of a page's content, keeping the other; nothing without content.
void SetContentHeight(engine::ui::RectTransform* content, float height);
void SetContentWidth(engine::ui::RectTransform* content, float width);

}  // namespace huegarden
