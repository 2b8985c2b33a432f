#pragma once
// The brush type of the current workbook visit: single taps, or a brush
// stroke that paints every cell it passes over.

#include "engine/runtime/Event.h"

namespace tesselka {

enum class BrushType { Singular = 0, Plural = 1 };

class ColorizationModeModel {
public:
    ColorizationModeModel() = default;
    ColorizationModeModel(const ColorizationModeModel&) = delete;
    ColorizationModeModel& operator=(const ColorizationModeModel&) = delete;

    BrushType CurrentSpaceType() const { return m_spaceType; }
    // Raises OnSpaceTypeChanged on every call, also for an unchanged type:
    // listeners refresh their look from it.
    void SetCurrentSpaceType(BrushType type);
    // Singular becomes Plural and Plural becomes Singular.
    void ChangeBrushType();

    engine::Event<ColorizationModeModel&> OnSpaceTypeChanged;

private:
    BrushType m_spaceType = BrushType::Singular;
};

}  // namespace tesselka
