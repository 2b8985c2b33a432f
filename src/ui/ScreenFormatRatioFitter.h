#pragma once
// On a tablet-format screen the aspect-ratio fitter on the same object
// takes m_aspectRation4_3.

#include "engine/runtime/Component.h"

namespace tesselka {

class ScreenFormatAspectRatioFitter : public engine::Component {
public:
    float m_aspectRation4_3 = 100.0f;

    void Awake() override;
};

}  // namespace tesselka
