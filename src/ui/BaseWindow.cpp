/*
 * Moves a window between its open position and a parking place outside the canvas, one coordinate
 * at a time, in a routine that advances once per frame. InitCanvas has to come first, because the
 * closed positions are derived from the canvas it stores. Opening activates the object and then
 * slides it in; closing slides it out and deactivates it at the end. Both first stop whatever
 * routine is running, so one slide at a time drives the position.
 */
#include "src/ui/BaseWindow.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace tesselka {
namespace {

// How far beyond the canvas edge a closed window is parked.
constexpr float kClosedMargin = 50.0f;
// The longest step a slide takes in one frame: a slow frame moves the window
// at most half of the way.
constexpr float kMaxSlideStep = 0.05f;

}  // namespace

// The lookup is repeated while nothing has been found, but the error is logged once per window,
// since this runs on every position read or write. Callers must accept null.
engine::ui::RectTransform* BaseWindow::rectTransform() const {
    if (!m_rectTransform) {
        m_rectTransform = gameObject().GetComponent<engine::ui::RectTransform>();
        if (!m_rectTransform && !m_reportedMissingRect) {
            m_reportedMissingRect = true;
            engine::Log::Error("Window \"" + gameObject().Name() + "\" has no UI rectangle; it cannot move");
        }
    }
    return m_rectTransform.Get();
}

glm::vec2 BaseWindow::Position() const {
    engine::ui::RectTransform* rect = rectTransform();
    return rect ? rect->AnchoredPosition() : glm::vec2(0.0f);
}

void BaseWindow::SetPosition(glm::vec2 position) {
    if (engine::ui::RectTransform* rect = rectTransform()) rect->SetAnchoredPosition(position);
}

// On failure `size` is left as the caller set it. The canvas is read through its reference on each
// call, so a resized canvas gives new numbers.
bool BaseWindow::CanvasSize(glm::vec2& size) const {
    engine::ui::Canvas* canvas = m_canvas.Get();
    engine::ui::RectTransform* rect = canvas ? canvas->GetRectTransform() : nullptr;
    if (!rect) {
        engine::Log::Error("Window \"" + gameObject().Name() + "\" has no canvas to slide in");
        return false;
    }
    const engine::ui::Rect r = rect->GetRect();
    size = {r.width, r.height};
    return true;
}

// Style None is tested first, so a window that never slides logs no error for a lacking canvas.
// With a canvas of 1080 by 1920, FromRight gives (1130, 0) and FromBottom gives (0, -1970).
// Without a canvas the result is (0, 0), which is also the default open position.
glm::vec2 BaseWindow::GetClosedPosition(WindowOpenStyle style) const {
    glm::vec2 size(0.0f);
    if (style == WindowOpenStyle::None || !CanvasSize(size)) return {0.0f, 0.0f};
    switch (style) {
        case WindowOpenStyle::FromRight: return {size.x + kClosedMargin, 0.0f};
        case WindowOpenStyle::FromBottom: return {0.0f, -size.y - kClosedMargin};
        case WindowOpenStyle::FromLeft: return {-size.x - kClosedMargin, 0.0f};
        // Wholly beyond the top edge, like the other edges: a window parked
        // there must not show its lowest strip inside the screen.
        case WindowOpenStyle::FromTop: return {0.0f, size.y + kClosedMargin};
        default: return {0.0f, 0.0f};
    }
}

void BaseWindow::InitCanvas(engine::ui::Canvas* canvas, bool setClosePosition) {
    // A null canvas changes nothing: the earlier canvas and closed position stay in force.
    if (!canvas) {
        engine::Log::Error("Window \"" + gameObject().Name() + "\" was given no canvas");
        return;
    }
    // The canvas must be stored before the next line, which measures it through this member.
    m_canvas = canvas;
    m_closedPosition = GetClosedPosition(m_openStyle);
    if (setClosePosition) SetPosition(m_closedPosition);
}

void BaseWindow::OnEnable() {
    SetPosition(m_currentWindowState == WindowState::Closed ? m_closedPosition : m_openedPosition);
}

void BaseWindow::Open() { Open(m_openStyle); }

void BaseWindow::Open(WindowOpenStyle style) {
    SendActiveScreenEvent();
    // Ends a slide still under way, in either direction, as well as an opening that is waiting for
    // its delay; otherwise two routines would write the same position.
    StopAllRoutines();
    Raise(OnStartOpen);
    // The object is made active before the slide starts, so that the window can be seen moving in.
    gameObject().SetActive(true);
    switch (style) {
        case WindowOpenStyle::None:
            // Without a slide OnOpen is raised inside this call, whereas the sliding styles raise
            // it some frames later.
            SetPosition(m_openedPosition);
            Raise(OnOpen);
            break;
        case WindowOpenStyle::FromRight:
        case WindowOpenStyle::FromLeft:
            StartRoutine(Slide(Axis::X, GetClosedPosition(style).x, m_openedPosition.x, true));
            break;
        case WindowOpenStyle::FromBottom:
        case WindowOpenStyle::FromTop:
            StartRoutine(Slide(Axis::Y, m_closedPosition.y, m_openedPosition.y, true));
            break;
        default:
            break;
    }
}

bool BaseWindow::Close() { return Close(m_openStyle); }

// The true result doesn't mean the window is gone: with a sliding style the object stays active
// until the routine lands, and OnClose follows then. With None both happen before the return.
bool BaseWindow::Close(WindowOpenStyle style) {
    StopAllRoutines();
    Raise(OnStartClose);
    switch (style) {
        case WindowOpenStyle::None:
            gameObject().SetActive(false);
            Raise(OnClose);
            break;
        case WindowOpenStyle::FromRight:
        case WindowOpenStyle::FromLeft:
            StartRoutine(Slide(Axis::X, m_openedPosition.x, GetClosedPosition(style).x, false));
            break;
        case WindowOpenStyle::FromBottom:
        case WindowOpenStyle::FromTop:
            StartRoutine(Slide(Axis::Y, m_openedPosition.y, m_closedPosition.y, false));
            break;
        default:
            break;
    }
    return true;
}

// Drives one coordinate to `target` and leaves the other as it is. `origin` only sets the speed;
// the movement starts from wherever the window stands. With a move time of 0.1, going from -1970
// to 0 runs at 19700 units per second, about 328 units in a frame of 1/60 s, so it lands after
// about six steps.
engine::Routine BaseWindow::Slide(Axis axis, float origin, float target, bool opening) {
    const int a = static_cast<int>(axis);
    // The speed covers the whole distance in the move time, wherever the
    // window stands now: a slide that starts midway ends sooner.
    const float speed = (target - origin) / m_moveTime;
    co_await engine::NextFrame{};
    for (;;) {
        // With the cap, a frame of half a second still moves that window 985 units, not past its
        // target in one jump.
        const float step = speed * std::min(kMaxSlideStep, engine::Time::deltaTime());
        glm::vec2 position = Position();
        const float next = position[a] + step;
        // A zero speed (no distance to cover) lands at once rather than
        // waiting forever.
        const bool arrived = position[a] == target || speed == 0.0f || (speed > 0.0f ? next >= target : next <= target);
        if (arrived) {
            position[a] = target;
            SetPosition(position);
            break;
        }
        position[a] = next;
        SetPosition(position);
        co_await engine::NextFrame{};
    }
    // OnOpen waits one more frame after the landing, so the window has stood at its final position
    // for a frame before listeners run. On closing, the object is already inactive when OnClose is
    // raised.
    if (opening) {
        co_await engine::NextFrame{};
        Raise(OnOpen);
    } else {
        gameObject().SetActive(false);
        Raise(OnClose);
    }
}

// Uses the closed position stored by InitCanvas, while the overload with a style measures the
// canvas again.
void BaseWindow::DefferedOpen(float time) {
    gameObject().SetActive(true);
    SetPosition(m_closedPosition);
    StartRoutine(WaitAndOpen(m_openStyle, time));
}

void BaseWindow::DefferedOpen(WindowOpenStyle style, float time) {
    gameObject().SetActive(true);
    SetPosition(GetClosedPosition(style));
    StartRoutine(WaitAndOpen(style, time));
}

engine::Routine BaseWindow::WaitAndOpen(WindowOpenStyle style, float time) {
    co_await engine::WaitForSeconds(time);
    Open(style);
}

// The active-screen hook is still called here, though no open event is raised.
void BaseWindow::FastOpen() {
    SendActiveScreenEvent();
    gameObject().SetActive(true);
    // Set after the activation, so that it replaces the position OnEnable may have chosen from the
    // window state.
    SetPosition(m_openedPosition);
}

void BaseWindow::FastClose() {
    gameObject().SetActive(false);
    SetPosition(m_closedPosition);
}

}  // namespace tesselka
