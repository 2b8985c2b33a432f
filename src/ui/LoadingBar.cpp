#include "src/ui/LoadingBar.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/Image.h"

namespace tesselka {

namespace {
// The ring turns once a second, and never more than a twentieth of a turn
// in one frame.
constexpr float kMaxFrameTime = 0.05f;
constexpr float kDegreesPerSecond = 360.0f;
}  // namespace

void LoadingBar::StartBar() {
    gameObject().SetActive(true);
    m_routine.Stop();
    m_routine = StartRoutine(ColorRoutine());
}

void LoadingBar::Start() {
    StartBar();
    m_started = true;
    if (m_images.size() != m_colors.size()) {
        engine::Log::Error("LoadingBar: wrong parameters! Images.Count != Colors.Count");
        return;
    }
    Paint(0);
}

void LoadingBar::OnEnable() {
    // Hiding the object stops its routines; shown again, the colors go on
    // stepping (the first showing starts them from Start).
    if (m_started && !m_routine.IsRunning()) m_routine = StartRoutine(ColorRoutine());
}

void LoadingBar::Update() {
    const float t = std::min(kMaxFrameTime, engine::Time::deltaTime());
    transform().Rotate({0.0f, 0.0f, kDegreesPerSecond * t});
}

engine::Routine LoadingBar::ColorRoutine() {
    int step = 0;
    while (true) {
        const int n = static_cast<int>(m_images.size());
        ++step;
        if (step > n) step -= n;
        Paint(step);
        co_await engine::WaitForSeconds(m_deltaTime);
    }
}

void LoadingBar::Paint(int step) {
    const int n = static_cast<int>(m_images.size());
    if (n == 0 || m_colors.size() < m_images.size()) return;
    for (int i = 0; i < n; ++i) {
        engine::ui::Image* image = m_images[i].Get();
        if (!image) continue;
        int color = (i - step) % n;
        if (color < 0) color += n;
        image->SetColor(m_colors[color]);
    }
}

}  // namespace tesselka
