#pragma once
// The palette strip of the workbooks: the picture's colours as numbered
// square cells, two rows to a page, on the pages of a paging scroll view
// with a strip of page dots. A special page before the colour pages holds
// the lasso and bomb. Touching a cell chooses that colour, moves the
// selection frame onto it and shows how many cells of it are left; a
// completed colour fades and shows its mark.
//
// The panel reaches its board only through a PaletteBoard: set one with
// SetBoard before Init, or Init finds the open 2D workbook's board.
//
// The remaining-cells panel shows the selected colour alone: a count
// reported for any other colour (a bomb's recount, a lasso on another
// colour, another colour completed) leaves the label and the panel as they
// are.

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Templates.h"
#include "src/workbook2d/ColorImage.h"
#include "src/workbook2d/PaletteBoard.h"

namespace engine::ui {
class Animator;
class Image;
class LayoutElement;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace tesselka {

class ColorPointer;
class ColorsPage;
class PositScrollRect;

class ColorsPanel : public engine::Component {
public:
    // Rows hold at most this many cells and at least kMinRowWidth.
    static constexpr int kMaxRowWidth = 11;
    static constexpr int kNarrowestRowWidth = 7;
    static constexpr int kMinRowWidth = 6;
    // The animator states of the remaining-cells panel and its label.
    static constexpr const char* kRestPanelDefaultAni = "RestPanelDefaultAni";
    static constexpr const char* kDisappear = "Disappear";
    static constexpr const char* kResetTextChangeOnce = "ResetTextChangeOnce";
    // The alpha of a dot of another page than the current one.
    static constexpr float kIdleDotAlpha = 0.7f;

    // Cells per row for a panel of size w x h anchored at height y: the
    // largest c from 11 down to 7 with w / (c - 1) / (h - y) * 2 >= 0.25,
    // else 6; also 6 when h - y is 0 or less.
    static int CellsPerRow(float width, float height, float anchoredY);

    // Set in the template.
    engine::Ref<engine::ui::LayoutElement> m_layoutElement;
    engine::TemplateBuilder m_colorsPageTemplate;  // makes one ColorsPage
    engine::Ref<engine::ui::RectTransform> m_colorsPagesParent;
    engine::Ref<PositScrollRect> m_positScrollRect;
    engine::Ref<engine::ui::RectTransform> m_specPage;
    engine::Ref<engine::ui::RectTransform> m_specPageInternal;
    engine::Ref<ColorPointer> m_colorPointer;
    engine::TemplateBuilder m_pointTemplate;  // makes one dot (an Image)
    engine::Ref<engine::ui::RectTransform> m_pointsParent;
    float m_pointsDelta = 20.0f;
    // The height the special page's own controls need above the dots: a
    // palette of one row is lower than the lasso and bomb, and the strip
    // then takes this height so that they are not cut.
    float m_specPageContentHeight = 0.0f;
    engine::Ref<engine::GameObject> restColorPanel;
    engine::Ref<engine::ui::Image> restColorIndicator;
    engine::Ref<engine::ui::Text> restLabel;
    engine::Ref<engine::ui::Animator> _resetTextAni;

    bool isWorking3D = false;
    bool colorButtonFirstClicked = true;

    // Raised after each selection with the chosen cell (the window's hook).
    engine::Event<ColorImage&> OnColorSelected;

    // The board the panel follows and asks; kept until the panel goes.
    void SetBoard(std::unique_ptr<PaletteBoard> board);
    PaletteBoard* Board() const { return m_board.get(); }

    // Builds the pages for the picture's palette (in palette order) and
    // connects the panel to its board. Once per visit.
    void Init(std::span<const engine::Color> colors);

    // Notes the scene it serves and starts the workbook music.
    void Start() override;
    void OnDestroy() override;

    // Board reports and the panel's own handlers.
    void OnColorCompleteHandler(const engine::Color& color);
    void OnColorCount(const engine::Color& color, int count);
    void OnPaintPixel(const engine::Color& color);
    void OnColorClickedHandler(ColorImage& cell, SpecialColorPosition corner);
    void OnIndexChangedHandler(int index);

    const std::vector<engine::Ref<ColorsPage>>& Pages() const { return m_colorsPages; }
    const std::vector<engine::Ref<engine::ui::Image>>& Points() const { return m_points; }
    int RowWidth() const { return m_rowWidth; }
    float CellSize() const { return m_cellSize; }
    // The colour chosen last; none before the first selection.
    const std::optional<engine::Color>& SelectedColor() const { return m_selected; }
    ColorImage* SelectedCell() const;
    bool SpecPageActive() const;

private:
    void MakePoints();
    void ConnectBoard();

    std::unique_ptr<PaletteBoard> m_board;
    std::vector<engine::Ref<ColorsPage>> m_colorsPages;
    std::vector<engine::Ref<engine::ui::Image>> m_points;
    std::optional<engine::Color> m_selected;
    int m_rowWidth = 0;
    float m_cellSize = 0.0f;
    int m_indexToken = 0;
};

}  // namespace tesselka
