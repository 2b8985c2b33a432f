/*
 * Builds a page's cells from a template and turns their clicks into one page event that carries
 * the cell and its corner. Init fills m_colorImages in palette order, and that order is what the
 * rest works from: a cell's index there is its position on the page, and the number of entries
 * decides whether there is a second row. The automatic first selection raises the same event as a
 * click, so a listener handles both alike.
 */
#include "src/workbook2d/ColorsPage.h"

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/RectTransform.h"
#include "src/workbook2d/Helper.h"

namespace tesselka {

using engine::ui::RectTransform;

void ColorsPage::Init(std::span<const engine::Color> colors, int start, int rowWidth, float cellSize, int pageIndex) {
    m_rowWidth = rowWidth;
    m_pageIndex = pageIndex;
    RectTransform* firstRow = m_firstRow.Get();
    RectTransform* secondRow = m_secondRow.Get();
    // A row width of 0 would also make the remainder taken for the cell's x position below a
    // division by zero.
    if (!m_colorTemplate || !firstRow || !secondRow || rowWidth <= 0) {
        engine::Log::Error("ColorsPage: the page template lacks its rows or its cell");
        return;
    }
    // Each click looks the page up through this reference, so a click that comes when the page is
    // gone does nothing.
    engine::Ref<ColorsPage> self(this);
    const int count = static_cast<int>(colors.size());
    for (int k = 0; k < count; ++k) {
        RectTransform* row = k < rowWidth ? firstRow : secondRow;
        engine::GameObject* object = m_colorTemplate(&row->gameObject());
        ColorImage* cell = object ? object->GetComponent<ColorImage>() : nullptr;
        if (!cell) {
            engine::Log::Error("ColorsPage: the cell template makes no ColorImage");
            if (object) engine::Destroy(object);
            return;
        }
        cell->Init(colors[static_cast<std::size_t>(k)], start + 1 + k);
        cell->OnClick.AddListener([self](ColorImage& clicked) {
            if (ColorsPage* page = self.Get()) page->OnCellClick(clicked);
        });
        object->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        RectTransform* rect = RectTransform::Of(*object);
        rect->SetSizeDelta({cellSize, cellSize});
        // With 7 cells to a row and cells 50 wide, k = 9 goes to the second row at x = (9 % 7) *
        // 50 = 100.
        rect->SetAnchoredPosition({static_cast<float>(k % rowWidth) * cellSize, 0.0f});
        object->SetActive(true);
        m_colorImages.emplace_back(cell);
    }
    const float width = static_cast<float>(rowWidth) * cellSize;
    const bool twoRows = count > rowWidth;
    if (RectTransform* own = RectTransform::Of(gameObject())) own->SetSizeDelta({width, twoRows ? 2.0f * cellSize : cellSize});
    firstRow->SetSizeDelta({width, cellSize});
    // An unused second row shrinks to zero height, matching the one-row page height set above.
    secondRow->SetSizeDelta({width, twoRows ? cellSize : 0.0f});
}

// On a two-row page of width 7 the corners are positions 7 and 13; a second row that is not full
// has no cell 13 and so no right corner. A one-row page has corners, 0 and 6, only when it is the
// first page.
SpecialColorPosition ColorsPage::CornerOf(int position) const {
    if (HasSecondRow()) {
        if (position == m_rowWidth) return SpecialColorPosition::BottomLeft;
        if (position == 2 * m_rowWidth - 1) return SpecialColorPosition::BottomRight;
        return SpecialColorPosition::None;
    }
    if (m_pageIndex != 0) return SpecialColorPosition::None;
    if (position == 0) return SpecialColorPosition::BottomLeft;
    if (position == m_rowWidth - 1) return SpecialColorPosition::BottomRight;
    return SpecialColorPosition::None;
}

void ColorsPage::OnCellClick(ColorImage& cell) {
    // Stays -1 for a cell that is not on this page, which CornerOf answers with None.
    int position = -1;
    for (std::size_t i = 0; i < m_colorImages.size(); ++i) {
        if (m_colorImages[i].Get() == &cell) position = static_cast<int>(i);
    }
    OnColorClick.Invoke(cell, CornerOf(position));
}

void ColorsPage::SelectFirstColor() {
    if (m_colorImages.empty()) return;
    ColorImage* first = m_colorImages.front().Get();
    if (!first) return;
    // With two rows the first cell stands in the upper row, so it is no bottom corner.
    OnColorClick.Invoke(*first, HasSecondRow() ? SpecialColorPosition::None : SpecialColorPosition::BottomLeft);
}

void ColorsPage::DisableColor(const engine::Color& color) {
    // The cell of exactly that colour first: the boards' colour test ignores
    // alpha, and a voxel palette may hold opaque and transparent black as
    // two numbers.
    for (const engine::Ref<ColorImage>& ref : m_colorImages) {
        ColorImage* cell = ref.Get();
        if (cell && cell->Color() == color) {
            cell->Disable();
            return;
        }
    }
    // Reached only when no cell matched exactly, so a colour that differs from its cell in alpha
    // alone still finds it. Either pass stops at its first match: one call disables at most one
    // cell.
    const MyColorComparer same;
    for (const engine::Ref<ColorImage>& ref : m_colorImages) {
        ColorImage* cell = ref.Get();
        if (cell && same(cell->Color(), color)) {
            cell->Disable();
            return;
        }
    }
}

}  // namespace tesselka
