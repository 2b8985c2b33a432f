/*
 * Stores the new brush type before raising the event, so listeners that read the model see the
 * current value.
 */
#include "src/workbook2d/ColorizationModeModel.h"

namespace tesselka {

void ColorizationModeModel::SetCurrentSpaceType(BrushType type) {
    m_spaceType = type;
    OnSpaceTypeChanged.Invoke(*this);
}

void ColorizationModeModel::ChangeBrushType() {
    SetCurrentSpaceType(m_spaceType == BrushType::Singular ? BrushType::Plural : BrushType::Singular);
}

}  // namespace tesselka
