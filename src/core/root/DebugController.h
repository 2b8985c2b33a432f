#pragma once
// The developer's frame-rate aid on the object kept across scene loads. It
// measures frames per second over m_updateInterval; while EnableDebugTexts
// is on (a long press on a LongTapReceiver turns it on and off) it draws a
// button "fps: N" whose presses cycle the target frame rate through 30, 20
// and unlimited. A drawer set with ShowExternalGui replaces the button.

#include <functional>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace tesselka {

class DebugController : public engine::Component {
public:
    // The controller recorded when it was created, or null.
    static DebugController* Instance() { return s_instance.Get(); }

    // Set in the scene.
    float m_updateInterval = 0.5f;

    // The frames per second of the last finished interval (0 before one).
    float Fps() const { return m_fps; }

    bool EnableDebugTexts() const { return m_enableDebugTexts; }
    // Raised with the new value when ClickDebugTexts flips it.
    std::function<void(bool)> OnEnableDebugTexts;

    void ShowExternalGui(std::function<void()> drawer);
    void StopShowExternalGui();
    void ClickDebugTexts();

    // What a press of the frame-rate button does to the target frame rate.
    void ClickFrameRateButton();
    // The target frame rate after `current`: unlimited (negative) to 30, 30
    // to 20, anything else to unlimited (-1).
    static int NextTargetFrameRate(int current);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The drawing pass exists only while there is something to draw, so it
    // costs nothing per frame otherwise and lands over what was drawn before.
    void UpdatePass();
    void OnGui();

    static inline engine::Ref<DebugController> s_instance;
    float m_fps = 0;
    float m_accum = 0;
    int m_frames = 0;
    float m_timeleft = 0;
    bool m_enableDebugTexts = false;
    std::function<void()> m_externalGui;
    bool m_on = false;  // enabled and active
    int m_pass = 0;     // 0: not drawing
};

}  // namespace tesselka
