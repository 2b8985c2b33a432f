/*
 * Stores the colour before raising the event, so listeners reading the model already see it.
 */
#include "src/workbook2d/CurrentColorModel.h"

namespace tesselka {

void CurrentColorModel::UpdateColor(const engine::Color& color) {
    m_color = color;
    OnStateChanged.Invoke(*this, true);
}

}  // namespace tesselka
