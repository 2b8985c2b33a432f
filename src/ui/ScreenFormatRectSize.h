#pragma once
// After m_takts frames, on a tablet-format screen, forces the object's size
// (and its layout element's sizes) to the tablet values; then it stops.

#include "engine/runtime/Component.h"

namespace tesselka {

class ScreenFormatRectSize : public engine::Component {
public:
    float m_forceWidth4_3 = 100.0f;
    float m_forceHeight4_3 = 100.0f;
    int m_takts = 0;  // frames to wait

    void Update() override;

private:
    int m_frames = 0;
};

}  // namespace tesselka
