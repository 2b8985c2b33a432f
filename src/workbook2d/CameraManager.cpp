#include "src/workbook2d/CameraManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Screen.h"
#include "src/core/device/MySystemInfo.h"

namespace tesselka {
namespace {

// The numbers of a message text separated by blanks; none when there are
// not exactly `count` of them or one is not a finite number.
std::vector<float> ParseNumbers(std::string_view text, std::size_t count) {
    std::vector<float> numbers;
    std::size_t i = 0;
    while (i < text.size() && numbers.size() <= count) {
        while (i < text.size() && text[i] == ' ') ++i;
        if (i == text.size()) break;
        float value = 0.0f;
        const auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), value);
        if (error != std::errc() || !std::isfinite(value) || (end != text.data() + text.size() && *end != ' ')) return {};
        numbers.push_back(value);
        i = static_cast<std::size_t>(end - text.data());
    }
    if (numbers.size() != count) return {};
    return numbers;
}

}  // namespace

void CameraManager::Awake() {
    RegisterMethod("ChangeZoom", [this](std::string_view text) {
        const std::vector<float> factor = ParseNumbers(text, 1);
        if (factor.empty() || !(factor[0] > 0.0f)) {
            engine::Log::Warning("CameraManager: ChangeZoom takes one positive factor, not '" + std::string(text) + "'");
            return;
        }
        ChangeZoom(factor[0]);
    });
    RegisterMethod("MoveView", [this](std::string_view text) {
        const std::vector<float> cells = ParseNumbers(text, 2);
        if (cells.empty()) {
            engine::Log::Warning("CameraManager: MoveView takes two numbers of cells, not '" + std::string(text) + "'");
            return;
        }
        MoveView({cells[0], cells[1]});
    });
}

void CameraManager::MoveView(glm::vec2 cells) {
    if (!(m_unitsPerCell > 0.0f)) return;
    // Far moves end at the bounds anyway; the clamp keeps the sums finite.
    const glm::vec2 delta = glm::clamp(cells, glm::vec2(-1.0e6f), glm::vec2(1.0e6f)) * m_unitsPerCell;
    UpdateView(delta);
}

void CameraManager::Init(float width, float height) {
    if (!(width > 0.0f) || !(height > 0.0f)) return;
    const float s = std::max(width, height) / 2.0f;
    const float w = width / s, h = height / s;
    m_bounds = engine::Rect(-w / 2.0f - 0.9f, 0.2f - h / 2.0f - 0.9f, w + 1.8f, h + 1.8f);
    m_zeroBounds = engine::Rect(-w / 2.0f, -h / 2.0f, w, h);
    m_precision = (MySystemInfo::IsTablet() ? 2.0f : 1.92f) / s;
    m_unitsPerCell = 1.0f / s;
    UpdateView({0.0f, 0.0f});
    // Once more a frame later, when the layout has settled.
    StartRoutine(DelayedUpdate());
}

engine::Routine CameraManager::DelayedUpdate() {
    co_await engine::NextFrame();
    UpdateView({0.0f, 0.0f});
}

void CameraManager::EnableBackCamera() {
    if (m_backCamera) m_backCamera->SetActive(true);
}

void CameraManager::ChangeZoom(float koef) {
    m_zoom = std::min(std::max(1.0f, m_zoom * koef), std::max(1.0f, m_maxZoom));
    UpdateView({0.0f, 0.0f});
}

void CameraManager::UpdateView(glm::vec2 deltaPos) {
    engine::Camera* camera = m_camera.Get();
    if (!camera) return;
    const float screenW = static_cast<float>(std::max(1, engine::Screen::Width()));
    const float screenH = static_cast<float>(std::max(1, engine::Screen::Height()));
    // The whole screen until the workbook window gives a workspace.
    m_defaultRect = engine::Rect(0.0f, 0.0f, 1.0f, 1.0f);
    camera->SetRect(m_defaultRect);
    const float vw = m_defaultRect.width, vh = m_defaultRect.height;
    m_defaultOrtoSize = std::max(vh * screenH / (vw * screenW), 1.2f);
    const float ortho = m_defaultOrtoSize / m_zoom;
    camera->SetOrthographicSize(ortho);
    const float k = MySystemInfo::IsTablet() ? 400.0f : 500.0f;
    m_maxZoom = m_defaultOrtoSize * k / (m_precision * kCanvasHeight * vh);

    const float viewH = 2.0f * ortho;
    const float viewW = screenW * vw * viewH / (screenH * vh);
    const glm::vec3 position = camera->transform().Position();
    glm::vec2 centre = glm::vec2(position.x, position.y) + deltaPos;
    const engine::Rect& limit = m_zoom > 1.0f ? m_bounds : m_zeroBounds;
    auto clamp = [](float& c, float size, float lo, float hi) {
        if (size > hi - lo) {
            c = (lo + hi) / 2.0f;
            return;
        }
        if (c - size / 2.0f < lo) c += lo - (c - size / 2.0f);
        if (c + size / 2.0f > hi) c -= (c + size / 2.0f) - hi;
    };
    clamp(centre.x, viewW, limit.xMin(), limit.xMax());
    clamp(centre.y, viewH, limit.yMin(), limit.yMax());
    camera->transform().SetPosition({centre.x, centre.y, -10.0f});
}

}  // namespace tesselka
