#pragma once
// The palette's view of the grid board (NumberColoring).

#include <memory>

#include "engine/runtime/Object.h"
#include "src/workbook2d/PaletteBoard.h"

namespace tesselka {

class NumberColoring;

class PaletteBoard2D : public PaletteBoard {
public:
    explicit PaletteBoard2D(NumberColoring* board);
    ~PaletteBoard2D() override;

    // The board of the open 2D workbook; none (logged) without one.
    static std::unique_ptr<PaletteBoard2D> FromActiveWorkbook();

    bool Connect(Listeners listeners) override;
    void Disconnect() override;
    bool CheckColorLeft(const engine::Color& color, int number, bool soundEnabled) override;

    NumberColoring* Board() const { return m_board.Get(); }

private:
    engine::Ref<NumberColoring> m_board;
    int m_completeToken = 0;
    int m_countToken = 0;
    int m_paintedToken = 0;
};

}  // namespace tesselka
