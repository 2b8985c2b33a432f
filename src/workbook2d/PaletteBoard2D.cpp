/*
 * Joins the palette to the grid board by passing its listeners to three of the board's events and
 * its count question to the board itself. The board is looked up afresh on each use: without one,
 * Connect and CheckColorLeft answer false and Disconnect only clears the tokens.
 */
#include "src/workbook2d/PaletteBoard2D.h"

#include "engine/log/Log.h"
#include "src/workbook2d/NewWorkbookManager.h"
#include "src/workbook2d/NumberColoring.h"

namespace tesselka {

PaletteBoard2D::PaletteBoard2D(NumberColoring* board) : m_board(board) {}

PaletteBoard2D::~PaletteBoard2D() { Disconnect(); }

std::unique_ptr<PaletteBoard2D> PaletteBoard2D::FromActiveWorkbook() {
    NewWorkbookManager* manager = NewWorkbookManager::Instance();
    NumberColoring* board = manager ? manager->GetNumberColoring() : nullptr;
    if (!board) {
        engine::Log::Warning("ColorsPanel: no 2D board to follow");
        return nullptr;
    }
    return std::make_unique<PaletteBoard2D>(board);
}

bool PaletteBoard2D::Connect(Listeners listeners) {
    // Drops the earlier subscriptions while their tokens are still known; overwritten tokens could
    // no longer be removed.
    Disconnect();
    NumberColoring* board = m_board.Get();
    if (!board) return false;
    m_completeToken = board->OnColorComplete.AddListener(std::move(listeners.colorComplete));
    m_countToken = board->OnCountLeft.AddListener(std::move(listeners.countLeft));
    m_paintedToken = board->OnPaintedPixel.AddListener(std::move(listeners.paintedPixel));
    return true;
}

void PaletteBoard2D::Disconnect() {
    if (NumberColoring* board = m_board.Get()) {
        board->OnColorComplete.RemoveListener(m_completeToken);
        board->OnCountLeft.RemoveListener(m_countToken);
        board->OnPaintedPixel.RemoveListener(m_paintedToken);
    }
    // Cleared even without a board, so a repeated call does not hand back tokens already used.
    m_completeToken = m_countToken = m_paintedToken = 0;
}

bool PaletteBoard2D::CheckColorLeft(const engine::Color& color, int /*number*/, bool soundEnabled) {
    NumberColoring* board = m_board.Get();
    return board && board->CheckColorLeft(color, soundEnabled);
}

}  // namespace tesselka
