#pragma once
// The developer's frame-time readout: while VoxConstants::isTest is on, a
// line "16.7 ms (60 fps)" of the smoothed unscaled frame time across the top
// of the screen. Off, it does nothing.

#include <string>

#include "engine/runtime/Component.h"

namespace tesselka {

class FPSDisplay : public engine::Component {
public:
    // The smoothed frame time in seconds: each frame moves it a tenth of the
    // way toward the unscaled frame time.
    float deltaTime = 0;

    // "{ms:0.0} ms ({fps:0.} fps)" of a frame time in seconds; a frame time
    // of 0 reads as 0 fps.
    static std::string Text(float seconds);

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void RemovePass();
    void OnGui();

    int m_pass = 0;  // 0: not drawing
};

}  // namespace tesselka
