/*
 * Turns gestures, messages and the picture's size into the camera's viewport, zoom and position.
 * Init sets the bounds and scale; panning methods work out a world shift and zooming methods
 * change m_zoom, and both hand over to UpdateView, which derives the rest and clamps the centre.
 * Init has to come first for real bounds, as they are empty until then. The timed zooms are
 * routines that call UpdateView on their steps.
 */
#include "src/workbook2d/CameraManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"
#include "src/core/device/MySystemInfo.h"
#include "src/workbook2d/Loupe.h"

namespace tesselka {
namespace {

// The numbers of a message text separated by blanks; none when there are
// not exactly `count` of them or one is not a finite number.
std::vector<float> ParseNumbers(std::string_view text, std::size_t count) {
    std::vector<float> numbers;
    std::size_t i = 0;
    // Reads up to one number more than asked, so that a surplus shows: "2 3" with count 1 yields
    // two numbers and fails the size check below.
    while (i < text.size() && numbers.size() <= count) {
        while (i < text.size() && text[i] == ' ') ++i;
        if (i == text.size()) break;
        float value = 0.0f;
        const auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), value);
        // A number must end at a blank or the end of the text, so "1.5x" is refused rather than
        // read as 1.5.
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
    // The scale is zero until Init, when a cell has no size in world units yet.
    if (!(m_unitsPerCell > 0.0f)) return;
    // Far moves end at the bounds anyway; the clamp keeps the sums finite.
    const glm::vec2 delta = glm::clamp(cells, glm::vec2(-1.0e6f), glm::vec2(1.0e6f)) * m_unitsPerCell;
    UpdateView(delta);
}

void CameraManager::Init(float width, float height) {
    // The negated comparisons also turn away NaN, which would pass a plain "<= 0" test.
    if (!(width > 0.0f) || !(height > 0.0f) || !std::isfinite(width) || !std::isfinite(height)) return;
    // For 40 x 20 cells s is 20 and the picture 2 x 1 units: the zoomed-in bounds run from -1.9 to
    // 1.9 across and from -1.2 to 1.6 upward, the zoom 1 bounds from -1 to 1 and -0.5 to 0.5.
    const float s = std::max(width, height) / 2.0f;
    const float w = width / s, h = height / s;
    m_bounds = engine::Rect(-w / 2.0f - 0.9f, 0.2f - h / 2.0f - 0.9f, w + 1.8f, h + 1.8f);
    m_zeroBounds = engine::Rect(-w / 2.0f, -h / 2.0f, w, h);
    m_precision = (MySystemInfo::IsTablet() ? 2.0f : 1.92f) / s;
    // The precision has to be in place before UpdateView, which divides by it to get the maximum
    // zoom.
    if (m_loupe) m_loupe->SetLoupePrecision(m_precision);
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

float CameraManager::Precision() const { return m_loupe ? m_loupe->Precision() : m_precision; }

glm::vec2 CameraManager::CameraPos() const {
    return m_camera ? glm::vec2(m_camera->transform().Position()) : glm::vec2(0.0f);
}

void CameraManager::Move(glm::vec2 deltaPos) {
    engine::Camera* camera = m_camera.Get();
    if (!camera || !std::isfinite(deltaPos.x) || !std::isfinite(deltaPos.y)) return;
    const float screenH = static_cast<float>(std::max(1, engine::Screen::Height()));
    const float pixels = m_defaultRect.height * screenH;
    if (!(pixels > 0.0f)) return;
    // Twice the orthographic size is the visible height in world units. At size 1 over 1000
    // pixels, a 100 pixel movement shifts the camera by 0.2 units, the opposite way so that the
    // picture follows.
    UpdateView(-deltaPos * 2.0f * camera->orthographicSize() / pixels);
}

void CameraManager::ChangeZoom(float koef) {
    // An infinite or undefined factor would carry into the orthographic
    // size, and the board would vanish.
    if (!(koef > 0.0f) || !std::isfinite(koef)) return;
    // The inner maximum keeps the upper limit from falling below 1 when the computed m_maxZoom
    // does. Zoom 2 times 3 with a maximum of 5 gives 5.
    m_zoom = std::min(std::max(1.0f, m_zoom * koef), std::max(1.0f, m_maxZoom));
    UpdateView({0.0f, 0.0f});
}

void CameraManager::Scroll(float delta) {
    if (!std::isfinite(delta)) return;
    // Past a few hundred steps the zoom is at a limit anyway.
    ChangeZoom(std::pow(1.1f, std::clamp(delta, -500.0f, 500.0f)));
}

void CameraManager::EndZoom() {
    if (!(m_zoom > RecommendMaxZoom())) return;
    StopRoutine(m_springBack);
    m_springBack = StartRoutine(SpringBackRoutine((RecommendMaxZoom() - m_zoom) / 3.0f));
}

engine::Routine CameraManager::SpringBackRoutine(float step) {
    // The first step has no wait before it. From zoom 6 to a target of 4.5 the step is -0.5,
    // giving 5.5, 5 and 4.5.
    for (int i = 0; i < 3; ++i) {
        if (i > 0) co_await engine::NextFrame();
        m_zoom += step;
        UpdateView({0.0f, 0.0f});
    }
}

void CameraManager::ZoomTo(glm::vec2 worldPoint) {
    StopRoutine(m_zoomTo);
    m_zoomTo = StartRoutine(ZoomToRoutine(worldPoint));
}

engine::Routine CameraManager::ZoomToRoutine(glm::vec2 worldPoint) {
    constexpr float kSeconds = 0.3f;
    auto place = [this, worldPoint] {
        if (!m_camera) return;
        // Keeps the target at one spot on the screen while the zoom grows. For x = 0.8 at zoom 4
        // the camera stands at 0.6; the remaining 0.2, magnified four times, is the 0.8 seen at
        // zoom 1.
        const glm::vec2 at = worldPoint * (1.0f - 1.0f / m_zoom);
        m_camera->transform().SetPosition({at.x, at.y, m_camera->transform().Position().z});
    };
    for (float spent = 0.0f; spent < kSeconds; spent += engine::Time::deltaTime()) {
        m_zoom += engine::Time::deltaTime() * (m_maxZoom - 1.0f) / kSeconds;
        UpdateView({0.0f, 0.0f});
        // Placed after UpdateView, so the path toward the point overrides the clamping during the
        // animation.
        place();
        co_await engine::NextFrame();
    }
    // Summed frame times miss the limit slightly, so it is set exactly. UpdateView comes last
    // here, which brings the final position inside the bounds.
    m_zoom = m_maxZoom;
    place();
    UpdateView({0.0f, 0.0f});
}

void CameraManager::SwitchLoupeOnOff(bool value) {
    if (m_loupe) m_loupe->SwitchOnOff(value);
}

void CameraManager::UpdateLoupe(glm::vec2 screenPos) {
    engine::Camera* camera = m_camera.Get();
    if (!camera || !m_loupe) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(screenPos), hit)) return;
    m_loupe->UpdatePosition(screenPos, hit.point);
}

float CameraManager::CanvasHeight() const {
    if (const engine::ui::RectTransform* canvas = m_canvasRectTransform.Get()) {
        const float height = canvas->GetRect().height;
        if (height > 0.0f) return height;
    }
    return kCanvasHeight;
}

engine::Rect CameraManager::Viewport(float canvasHeight) const {
    const engine::ui::RectTransform* space = m_cameraSpace.Get();
    if (!space) return engine::Rect(0.0f, 0.0f, 1.0f, 1.0f);
    // The workspace top's offset from the canvas top: the anchored y
    // positions up to (not including) the canvas.
    float top = 0.0f;
    // The walk starts at the workspace itself, so its own offset is included.
    for (const engine::Transform* t = &space->transform(); t; t = t->Parent()) {
        const engine::GameObject& object = t->gameObject();
        if (object.Name() == "Canvas") break;
        if (const auto* rect = object.GetComponent<engine::ui::RectTransform>()) top += rect->AnchoredPosition().y;
    }
    const float height = space->SizeDelta().y;
    // Offsets below the canvas top are negative. With top -200, height 1400 and a canvas of 1920,
    // the bottom is 1 - 1600/1920, about 0.17, and the viewport height 1550/1920, about 0.81.
    return engine::Rect(0.0f, 1.0f - (height - top) / canvasHeight, 1.0f, (height + 150.0f) / canvasHeight);
}

void CameraManager::UpdateView(glm::vec2 deltaPos) {
    engine::Camera* camera = m_camera.Get();
    if (!camera) return;
    const float screenW = static_cast<float>(std::max(1, engine::Screen::Width()));
    const float screenH = static_cast<float>(std::max(1, engine::Screen::Height()));
    const float canvasH = CanvasHeight();
    const engine::Rect viewport = Viewport(canvasH);
    // A workspace laid out to nothing (or not yet) would make the sizes
    // below infinite; the view keeps what it had.
    if (!(viewport.width > 0.0f) || !(viewport.height > 0.0f) || !std::isfinite(viewport.y)) return;
    m_defaultRect = viewport;
    camera->SetRect(m_defaultRect);
    const float vw = m_defaultRect.width, vh = m_defaultRect.height;
    // The ratio is the viewport's height over its width in pixels. At 1620 by 1080 the size is
    // 1.5, so the half width is 1 and the picture's -1..1 span fits; 1.2 is the floor for wider
    // viewports.
    m_defaultOrtoSize = std::max(vh * screenH / (vw * screenW), 1.2f);
    const float ortho = m_defaultOrtoSize / m_zoom;
    camera->SetOrthographicSize(ortho);
    const float k = MySystemInfo::IsTablet() ? 400.0f : 500.0f;
    // Follows the viewport and the loupe's precision, so it is derived anew on each update. m_zoom
    // is not limited to it here.
    m_maxZoom = m_defaultOrtoSize * k / (Precision() * canvasH * vh);

    const float viewH = 2.0f * ortho;
    const float viewW = screenW * vw * viewH / (screenH * vh);
    const glm::vec3 position = camera->transform().Position();
    glm::vec2 centre = glm::vec2(position.x, position.y) + deltaPos;
    const engine::Rect& limit = m_zoom > 1.0f ? m_bounds : m_zeroBounds;
    auto clamp = [](float& c, float size, float lo, float hi) {
        // A view larger than the limits is centred, as it cannot touch both edges. Otherwise it
        // shifts by the overhang: size 2 at centre 1.5 with an upper limit of 1.9 reaches 2.5 and
        // moves back to 0.9.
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
