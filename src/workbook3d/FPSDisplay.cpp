/*
 * Smooths the frame time in Update and draws it through a DebugGui pass that exists while the
 * component is enabled; both steps check isTest each time, so the readout can be toggled at run
 * time.
 */
#include "src/workbook3d/FPSDisplay.h"

#include <cmath>
#include <cstdio>

#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/ui/DebugGui.h"
#include "src/workbook3d/VoxConstants.h"

namespace tesselka {

std::string FPSDisplay::Text(float seconds) {
    const double fps = seconds > 0 ? 1.0 / static_cast<double>(seconds) : 0.0;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f ms (%.0f fps)", static_cast<double>(seconds) * 1000.0,
                  std::isfinite(fps) ? fps : 0.0);
    return buffer;
}

void FPSDisplay::Update() {
    if (!VoxConstants::isTest) return;
    // From 0.010 s, one frame of 0.020 s gives 0.011 s, so a single spike barely shows.
    deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
}

void FPSDisplay::OnEnable() {
    if (m_pass == 0) m_pass = engine::ui::DebugGui::AddPass([this] { OnGui(); });
}

void FPSDisplay::OnDisable() { RemovePass(); }

void FPSDisplay::OnDestroy() { RemovePass(); }

void FPSDisplay::RemovePass() {
    // Disabling and destroying both come here; the zero makes the second call do nothing.
    if (m_pass == 0) return;
    engine::ui::DebugGui::RemovePass(m_pass);
    m_pass = 0;
}

void FPSDisplay::OnGui() {
    if (!VoxConstants::isTest) return;
    const auto width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height()) / 50.0f;
    engine::ui::DebugGui::Label({0, 0, width, height}, Text(deltaTime), static_cast<int>(height), {0, 0, 0.5f, 1});
}

}  // namespace tesselka
