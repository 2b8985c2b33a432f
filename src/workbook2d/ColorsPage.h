#pragma once
// One page of the palette: up to two rows of square cells.

#include <span>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Templates.h"
#include "src/workbook2d/ColorImage.h"

namespace engine::ui {
class RectTransform;
}

namespace tesselka {

class ColorsPage : public engine::Component {
public:
    engine::Event<ColorImage&, SpecialColorPosition> OnColorClick;

    // Set in the template.
    engine::TemplateBuilder m_colorTemplate;  // makes one ColorImage
    engine::Ref<engine::ui::RectTransform> m_firstRow;
    engine::Ref<engine::ui::RectTransform> m_secondRow;

    // Lays out the page's colours: the first `rowWidth` in the first row,
    // the rest in the second. `start` is the palette index of the first
    // colour, so the k-th cell shows the number start + 1 + k.
    void Init(std::span<const engine::Color> colors, int start, int rowWidth, float cellSize, int pageIndex);
    // The automatic selection of the page's first cell (no click sound).
    void SelectFirstColor();
    // The first cell of the colour (by red, green and blue) is disabled;
    // a colour the page does not hold changes nothing.
    void DisableColor(const engine::Color& color);

    // Which bottom corner a cell stands in.
    SpecialColorPosition CornerOf(int position) const;

    const std::vector<engine::Ref<ColorImage>>& ColorImages() const { return m_colorImages; }
    int RowWidth() const { return m_rowWidth; }
    int PageIndex() const { return m_pageIndex; }
    bool HasSecondRow() const { return static_cast<int>(m_colorImages.size()) > m_rowWidth; }

private:
    void OnCellClick(ColorImage& cell);

    int m_rowWidth = -1;
    int m_pageIndex = -1;
    std::vector<engine::Ref<ColorImage>> m_colorImages;
};

}  // namespace tesselka
