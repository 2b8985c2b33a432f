/*
 * Moves one frame from cell to cell and carries the selected state with it; choosing the framed
 * cell again unselects and then reselects it.
 */
#include "src/workbook2d/ColorPointer.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/RectTransform.h"

namespace tesselka {

void ColorPointer::UpdateColor(ColorImage& cell, SpecialColorPosition /*corner*/) {
    if (ColorImage* previous = m_colorImage.Get()) previous->Unselect();
    m_colorImage = &cell;
    cell.Select();
    gameObject().SetActive(true);
    transform().SetParent(&cell.transform(), false);
    // Last among the cell's children, so that the frame draws over them.
    transform().SetAsLastSibling();
    if (auto* rect = engine::ui::RectTransform::Of(gameObject())) {
        rect->SetSizeDelta({0.0f, 0.0f});
        rect->SetAnchoredPosition({0.0f, 0.0f});
    }
    if (engine::GameObject* angle = m_iphoneXAngle.Get()) angle->SetActive(false);
}

}  // namespace tesselka
