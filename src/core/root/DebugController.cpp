/*
 * Averages the frame rate over short intervals and draws it as a button, or lets a supplied drawer
 * take the button's place. Update gathers the rates and publishes m_fps when m_timeleft runs out,
 * and OnGui reads it whenever the drawing pass runs. Enabling, disabling, destroying and switching
 * the drawer or the button end in UpdatePass, which adds or removes that pass.
 */
#include "src/core/root/DebugController.h"

#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/ui/DebugGui.h"
#include "src/core/base/SystemExtends.h"

namespace tesselka {
namespace {

// Seven significant digits, the way a float prints by default ("60",
// "59.94006").
std::string FloatText(float value) {
    // The longest text, such as -1.234567e-38, takes 13 characters, so 32 bytes hold it.
    // std::to_chars writes no terminating zero, hence the range up to result.ptr.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    return std::string(buffer, result.ptr);
}

}  // namespace

void DebugController::Awake() { s_instance = this; }

void DebugController::Start() { m_timeleft = m_updateInterval; }

void DebugController::Update() {
    const float frameTime = engine::Time::deltaTime();
    const float rate = engine::Time::timeScale() / frameTime;
    // A frame that took no time (paused time, a zero step) has no rate; it
    // would turn the readout into infinity or NaN for good.
    if (!(frameTime > 0) || !std::isfinite(rate)) return;
    m_timeleft -= frameTime;
    m_accum += rate;
    ++m_frames;
    if (m_timeleft <= 0) {
        // At time scale 1, frames of 0.25, 0.125 and 0.125 s fill a 0.5 s interval and give (4 + 8
        // + 8) / 3 = 6.67. This is the mean of the per-frame rates, not frames per elapsed time,
        // which would be 6.
        m_fps = m_accum / static_cast<float>(m_frames);
        m_accum = 0;
        m_frames = 0;
        m_timeleft = m_updateInterval;
    }
}

void DebugController::OnEnable() {
    m_on = true;
    UpdatePass();
}

void DebugController::OnDisable() {
    m_on = false;
    UpdatePass();
}

void DebugController::OnDestroy() {
    m_on = false;
    UpdatePass();
}

// Repeated calls neither add a second pass nor remove one twice, because m_pass is checked first.
// Swapping one drawer for another keeps the pass, since OnGui looks up m_externalGui when it
// draws.
void DebugController::UpdatePass() {
    const bool wanted = m_on && (m_externalGui || m_enableDebugTexts);
    if (wanted && m_pass == 0) {
        m_pass = engine::ui::DebugGui::AddPass([this] { OnGui(); });
    } else if (!wanted && m_pass != 0) {
        engine::ui::DebugGui::RemovePass(m_pass);
        m_pass = 0;
    }
}

void DebugController::ShowExternalGui(std::function<void()> drawer) {
    m_externalGui = std::move(drawer);
    UpdatePass();
}

void DebugController::StopShowExternalGui() {
    m_externalGui = nullptr;
    UpdatePass();
}

void DebugController::ClickDebugTexts() {
    m_enableDebugTexts = !m_enableDebugTexts;
    UpdatePass();
    SystemExtends::SafeInvoke(OnEnableDebugTexts, m_enableDebugTexts);
}

int DebugController::NextTargetFrameRate(int current) {
    if (current < 0) return 30;
    if (current == 30) return 20;
    return -1;
}

void DebugController::ClickFrameRateButton() {
    engine::Time::SetTargetFrameRate(NextTargetFrameRate(engine::Time::targetFrameRate()));
}

void DebugController::OnGui() {
    if (m_externalGui) {
        m_externalGui();
        return;
    }
    if (!m_enableDebugTexts) return;
    // Below the frame-time readout's strip at the top of the screen.
    const auto width = static_cast<float>(engine::Screen::Width());
    const auto height = static_cast<float>(engine::Screen::Height());
    const engine::Rect rect{16, height / 50 + 8, width * 0.4f, height * 0.045f};
    if (engine::ui::DebugGui::Button(rect, "fps: " + FloatText(m_fps))) ClickFrameRateButton();
}

}  // namespace tesselka
