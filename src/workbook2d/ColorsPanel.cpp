/*
 * Builds the palette's pages and links them to a board in both directions. A cell's click travels
 * through its page's event to OnColorClickedHandler, which tells the board the number, moves the
 * frame and asks whether cells are left. The board's reports come back through the listeners given
 * in ConnectBoard and update the label, the completed cells and the sound. The last chosen colour,
 * m_selected, ties the two paths together: it decides which counts reach the label. Init runs the
 * steps in order: pages, sizes, first selection, dots, paging, board, and the first selection
 * again.
 */
#include "src/workbook2d/ColorsPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/services/AudioManager.h"
#include "src/core/services/BackgroundMusic.h"
#include "src/core/settings/AppData.h"
#include "src/ui/PositScrollRect.h"
#include "src/ui/UIExtents.h"
#include "src/workbook2d/ColorPointer.h"
#include "src/workbook2d/ColorsPage.h"
#include "src/workbook2d/Helper.h"
#include "src/workbook2d/PaletteBoard2D.h"
#include "src/workbook2d/WorkbookModel.h"

namespace tesselka {

using engine::ui::RectTransform;

int ColorsPanel::CellsPerRow(float width, float height, float anchoredY) {
    const float room = height - anchoredY;
    // Division by a height of 0 or less would pass the test below with an
    // infinite or negative quotient; such a panel gets the narrowest rows.
    if (!(room > 0.0f) || !std::isfinite(width)) return kMinRowWidth;
    // Tries the most cells first and takes the first count that passes. With width 200 and room
    // 200, 11 gives 200 / 10 / 200 * 2 = 0.2 and 10 gives about 0.22, both too small; 9 gives
    // exactly 0.25 and is taken.
    for (int c = kMaxRowWidth; c >= kNarrowestRowWidth; --c) {
        if (width / static_cast<float>(c - 1) / room * 2.0f >= 0.25f) return c;
    }
    return kMinRowWidth;
}

void ColorsPanel::SetBoard(std::unique_ptr<PaletteBoard> board) {
    // The old board is disconnected before the assignment destroys it, so its listeners do not
    // stay connected to this panel.
    if (m_board) m_board->Disconnect();
    m_board = std::move(board);
}

void ColorsPanel::Start() {
    isWorking3D = engine::Runtime::Current().Scenes().ActiveSceneName() == "3DScene";
    BackgroundMusic::PlayInGameBackground();
}

void ColorsPanel::OnDestroy() {
    if (m_board) m_board->Disconnect();
    if (PositScrollRect* scroll = m_positScrollRect.Get()) scroll->OnSelectIndex.RemoveListener(m_indexToken);
}

// A special page that exists but is switched off counts as absent. The strip height, the number of
// dots and the starting page all follow this answer, so switch the page on or off before Init.
bool ColorsPanel::SpecPageActive() const {
    const RectTransform* toolsPage = m_specPage.Get();
    return toolsPage && toolsPage->gameObject().ActiveSelf();
}

ColorImage* ColorsPanel::SelectedCell() const {
    const ColorPointer* pointer = m_colorPointer.Get();
    return pointer ? pointer->Selected() : nullptr;
}

// Pages and dots are appended without clearing the earlier ones, so a second call would add a
// second set behind the first.
void ColorsPanel::Init(std::span<const engine::Color> colors) {
    if (engine::GameObject* rest = restColorPanel.Get()) rest->SetActive(false);
    RectTransform* own = RectTransform::Of(gameObject());
    RectTransform* pagesParent = m_colorsPagesParent.Get();
    if (!own || !pagesParent || !m_colorsPageTemplate) {
        engine::Log::Error("ColorsPanel: the panel template lacks its pages' parent or page template");
        return;
    }
    const glm::vec2 size = own->SizeDelta();
    const float y = own->AnchoredPosition().y;
    const int n = static_cast<int>(colors.size());
    m_rowWidth = CellsPerRow(size.x, size.y, y);
    const int perPage = 2 * m_rowWidth;
    // Rounds up: 30 colours at 9 per row make 18 per page and (30 + 17) / 18 = 2 pages, of 18 and
    // 12 colours. An empty palette gives 17 / 18 = 0 pages.
    const int pageCount = (n + perPage - 1) / perPage;
    m_cellSize = size.x / static_cast<float>(m_rowWidth);

    engine::Ref<ColorsPanel> self(this);
    for (int i = 0; i < pageCount; ++i) {
        const int start = perPage * i;
        const int count = std::min(perPage, n - start);
        engine::GameObject* object = m_colorsPageTemplate(&pagesParent->gameObject());
        ColorsPage* page = object ? object->GetComponent<ColorsPage>() : nullptr;
        if (!page) {
            engine::Log::Error("ColorsPanel: the page template makes no ColorsPage");
            if (object) engine::Destroy(object);
            // Pages made so far stay usable; only the remaining colours get no cells.
            break;
        }
        object->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        object->SetActive(true);
        m_colorsPages.emplace_back(page);
        page->Init(colors.subspan(static_cast<std::size_t>(start), static_cast<std::size_t>(count)), start,
                   m_rowWidth, m_cellSize, i);
        // Must be in place before SelectFirstColor below, which reaches the panel only through
        // this event.
        page->OnColorClick.AddListener([self](ColorImage& cell, SpecialColorPosition corner) {
            if (ColorsPanel* panel = self.Get()) panel->OnColorClickedHandler(cell, corner);
        });
    }

    const RectTransform* points = m_pointsParent.Get();
    const float strip = points ? points->GetRect().height : 0.0f;
    // The first page is the fullest, so it sets the height: it has a second row as soon as the
    // palette is longer than one row.
    const float rows = n > m_rowWidth ? 2.0f * m_cellSize : m_cellSize;
    // The special page shares the strip's height with the colour pages; its
    // controls must fit in it too.
    const float pageHeight = SpecPageActive() ? std::max(rows, m_specPageContentHeight) : rows;
    const float minHeight = pageHeight + strip;
    if (engine::ui::LayoutElement* layout = m_layoutElement.Get()) {
        // Both heights are set alike, so the layout has no lower minimum to squeeze the strip to.
        layout->SetPreferredHeight(minHeight);
        layout->SetMinHeight(minHeight);
    }
    if (RectTransform* toolsPage = m_specPage.Get()) {
        // Paging steps by the first page's width: the special page is as
        // wide as a colour page.
        toolsPage->SetSizeDelta({size.x, minHeight});
    }
    if (RectTransform* inner = m_specPageInternal.Get()) {
        // The page less the dots: two rows of cells, or what the controls
        // need over one row (two cells would reach past the page).
        inner->SetSizeDelta({0.0f, SpecPageActive() ? pageHeight : 2.0f * m_cellSize});
        // Raised by the height of the dots' strip, so that the controls stand above the dots.
        inner->SetAnchoredPosition({0.0f, strip});
    }

    PositScrollRect* scroll = m_positScrollRect.Get();
    if (scroll) scroll->Reinit(-1.0f, false);

    if (m_colorsPages.empty()) {
        // With no cell to frame, the pointer is hidden.
        if (ColorPointer* pointer = m_colorPointer.Get()) pointer->gameObject().SetActive(false);
    } else {
        m_colorsPages.front()->SelectFirstColor();
        // The selection just made cleared this flag. Setting it again makes the selection at the
        // end of Init count as a first one too, so CheckColorLeft gets false as its last argument
        // both times.
        colorButtonFirstClicked = true;
        // The dots are made before the index is set, so that the index handler has dots to fade.
        MakePoints();
        if (scroll) {
            m_indexToken = scroll->OnSelectIndex.AddListener([self](int index) {
                if (ColorsPanel* panel = self.Get()) panel->OnIndexChangedHandler(index);
            });
            // The special page, when active, takes index 0 and moves the first colour page to
            // index 1.
            scroll->SetIndex(SpecPageActive() ? 1 : 0);
        }
    }

    ConnectBoard();
    // Repeated because the board may have been found only in ConnectBoard: now it learns the
    // selected number, and the counts it reports can reach the label.
    if (!m_colorsPages.empty()) m_colorsPages.front()->SelectFirstColor();
}

void ColorsPanel::ConnectBoard() {
    // A board given through SetBoard is kept; the open workbook is asked only when there is none.
    if (!m_board) m_board = PaletteBoard2D::FromActiveWorkbook();
    if (!m_board) return;
    engine::Ref<ColorsPanel> self(this);
    PaletteBoard::Listeners listeners;
    listeners.colorComplete = [self](engine::Color color) {
        if (ColorsPanel* panel = self.Get()) panel->OnColorCompleteHandler(color);
    };
    listeners.countLeft = [self](engine::Color color, int count) {
        if (ColorsPanel* panel = self.Get()) panel->OnColorCount(color, count);
    };
    listeners.paintedPixel = [self](engine::Color color) {
        if (ColorsPanel* panel = self.Get()) panel->OnPaintPixel(color);
    };
    if (!m_board->Connect(std::move(listeners))) engine::Log::Warning("ColorsPanel: the board is gone");
}

void ColorsPanel::MakePoints() {
    RectTransform* parent = m_pointsParent.Get();
    if (!parent || !m_pointTemplate) return;
    // The special page gets a dot as well, so a dot's index equals its page's index in the scroll
    // view.
    const int count = static_cast<int>(m_colorsPages.size()) + (SpecPageActive() ? 1 : 0);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* object = m_pointTemplate(&parent->gameObject());
        if (!object) break;
        object->SetActive(true);
        object->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        // Centres the dots on the parent: 3 dots at a distance of 20 start at 20 * (0.5 - 1.5) =
        // -20 and stand at -20, 0 and 20; 2 dots stand at -10 and 10.
        const float x = m_pointsDelta * (0.5f - static_cast<float>(count) / 2.0f) + static_cast<float>(i) * m_pointsDelta;
        RectTransform::Of(*object)->SetAnchoredPosition({x, 0.0f});
        m_points.emplace_back(object->GetComponent<engine::ui::Image>());
    }
}

void ColorsPanel::OnIndexChangedHandler(int index) {
    if (index == 0 && !AppData::SpecPageOpened()) AppData::SetSpecPageOpened(true);
    // Moving to a page past index 0 ends bomb and lasso mode.
    if (index > 0) {
        if (WorkbookModel* model = WorkbookModel::Instance()) {
            model->SpecBoostersModel().SetBombMode(false);
            model->SpecBoostersModel().SetLassoMode(false);
        }
    }
    // An index without a dot leaves the dots as they are instead of fading them all.
    if (index >= 0 && index < static_cast<int>(m_points.size())) {
        for (int i = 0; i < static_cast<int>(m_points.size()); ++i)
            UIExtents::SetAlpha(m_points[static_cast<std::size_t>(i)].Get(), i == index ? 1.0f : kIdleDotAlpha);
    }
}

void ColorsPanel::OnColorClickedHandler(ColorImage& cell, SpecialColorPosition corner) {
    engine::GameObject* rest = restColorPanel.Get();
    // Switched on before the board is asked, so a count reported during the calls below finds the
    // panel active; the final state is set once the answer is known.
    if (rest) rest->SetActive(true);
    const engine::Color color = cell.Color();
    if (m_board) m_board->SelectNumber(cell.ColorIndex());
    // Set before CheckColorLeft: OnColorCount drops counts of other colours, so a count reported
    // from within that call would otherwise be compared with the previous selection.
    m_selected = color;
    if (WorkbookModel* model = WorkbookModel::Instance()) model->CurrentColorModel().UpdateColor(color);
    if (ColorPointer* pointer = m_colorPointer.Get()) pointer->UpdateColor(cell, corner);
    // Without a board this is false, and the remaining-cells panel ends up hidden.
    const bool left = m_board && m_board->CheckColorLeft(color, cell.ColorIndex(), !colorButtonFirstClicked);
    if (rest) {
        rest->SetActive(left);
        if (left) {
            // Brings the panel back from the Disappear state that a count of 0 may have left it
            // in.
            if (auto* animator = rest->GetComponent<engine::ui::Animator>()) animator->Play(kRestPanelDefaultAni);
        }
    }
    if (engine::ui::Image* indicator = restColorIndicator.Get()) indicator->SetColor(color);
    // Cleared only after CheckColorLeft has read it; later selections pass true there.
    colorButtonFirstClicked = false;
    OnColorSelected.Invoke(cell);
}

void ColorsPanel::OnColorCount(const engine::Color& color, int count) {
    // The label speaks of the selected colour only.
    if (!m_selected || !MyColorComparer{}(*m_selected, color)) return;
    const std::string text = std::to_string(count);
    // The text is compared first, so a repeated report of the same count does not replay the
    // label's animation.
    if (engine::ui::Text* label = restLabel.Get(); label && label->GetText() != text) {
        label->SetText(text);
        if (engine::ui::Animator* animator = _resetTextAni.Get()) animator->Play(kResetTextChangeOnce);
    }
    // Outside the text check on purpose of order: a 0 plays Disappear even when the label already
    // reads 0.
    if (count == 0) {
        if (engine::GameObject* rest = restColorPanel.Get()) {
            if (auto* animator = rest->GetComponent<engine::ui::Animator>()) animator->Play(kDisappear);
        }
    }
}

void ColorsPanel::OnColorCompleteHandler(const engine::Color& color) {
    for (const engine::Ref<ColorsPage>& page : m_colorsPages) {
        // Each page is asked, since the panel does not track which one holds the colour; pages
        // without it change nothing.
        if (ColorsPage* p = page.Get()) p->DisableColor(color);
    }
    // Goes through the same filter as any count, so completing a colour that is not selected
    // leaves the label alone.
    OnColorCount(color, 0);
}

void ColorsPanel::OnPaintPixel(const engine::Color& color) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayColor();
    // The report came from the board's own listener; here the board is told of it in turn, after
    // the sound has been requested.
    if (m_board) m_board->OnPainted(color);
}

}  // namespace tesselka
