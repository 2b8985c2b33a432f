/*
 * Turns touches into rotation, panning and zoom on each Update. One moving finger rotates, while
 * one held for over a second raises the long click, which suspends the rest. Two fingers are
 * sorted into a pan or a zoom by comparing their directions, and the choice stays latched in
 * isMove or isZoom until no finger is left. Zoom steps change selectedCamera and report a depth
 * from 0 to 1 through a callback.
 */
#include "src/workbook3d/MouseOrbit.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/runtime/Time.h"
#include "engine/ui/EventSystem.h"

namespace tesselka {
namespace {

bool Moving(const engine::Touch& touch) { return touch.phase == engine::TouchPhase::Moved; }

// A touch with no elapsed time counts as still, which avoids a division by zero.
float Speed(const engine::Touch& touch) {
    return touch.deltaTime > 0.0f ? glm::length(touch.deltaPosition) / touch.deltaTime : 0.0f;
}

// The finger's direction entries since its start: the vertical change
// first (y grew: Right, fell: Left), then the horizontal (x grew: Up,
// fell: Down); an axis without change adds nothing.
void AppendDirections(std::vector<MouseOrbit::Directional>& out, glm::vec2 start, glm::vec2 now) {
    using D = MouseOrbit::Directional;
    if (now.y > start.y) out.push_back(D::Right);
    if (now.y < start.y) out.push_back(D::Left);
    if (now.x > start.x) out.push_back(D::Up);
    if (now.x < start.x) out.push_back(D::Down);
}

bool OverUi(const std::vector<engine::Touch>& touches) {
    const engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
    if (!events) return false;
    for (std::size_t i = 0; i < touches.size() && i < 2; ++i)
        if (events->IsPointerOverGameObject(touches[i].fingerId)) return true;
    return false;
}

}  // namespace

// With two entries per finger, equal directions on either axis make a pan: Right, Up, Right, Down
// is a Move, while Right, Up, Left, Down shares nothing and is a Zoom.
MouseOrbit::Gesture MouseOrbit::CheckDirectional(const std::vector<Directional>& entries) {
    if (entries.size() != 4) return Gesture::Undecided;
    return entries[0] == entries[2] || entries[1] == entries[3] ? Gesture::Move : Gesture::Zoom;
}

// Takes off at most one turn before clamping, so 370 is clamped as 10.
float MouseOrbit::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return std::clamp(angle, min, max);
}

void MouseOrbit::Start() { distance = distanceMaxOrto; }

// Reports changes only, so Update may call it every frame.
void MouseOrbit::SetLongClick(bool on) {
    if (m_isLongClick == on) return;
    m_isLongClick = on;
    if (m_longClickChanged) m_longClickChanged(on);
}

void MouseOrbit::Update() {
    const std::vector<engine::Touch>& touches = engine::Input::touches();
    // Leaves before any flag changes, so a gesture in progress keeps its state while over the UI.
    if (OverUi(touches)) return;

    if (touches.size() == 1) {
        const engine::Touch& touch = touches[0];
        if (touch.phase == engine::TouchPhase::Began) {
            startClickTime = engine::Time::time();
            isClick = true;
        }
        if (isClick && touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled &&
            engine::Time::time() - startClickTime > 1.0f)
            SetLongClick(true);
        // Movement before the second is up cancels the press and rotates; after it, the long click
        // holds.
        if (Moving(touch) && !m_isLongClick) {
            isRotate = true;
            isClick = false;
            SetLongClick(false);
        }
    } else {
        isRotate = false;
        isClick = false;
        SetLongClick(false);
    }
    if (m_isLongClick) return;

    engine::Transform& own = transform();
    // The latches block rotation when one finger of a pair lifts first.
    if (target && isRotate && !isZoom && !isMove) {
        const float axisX = engine::Input::GetAxis("Mouse X"), axisY = engine::Input::GetAxis("Mouse Y");
        x += axisX * xSpeedRotate * distance * 0.02f;
        y -= axisY * ySpeedRotate * distance * 0.02f;
        if (std::abs(axisX) > 20.0f && std::abs(axisY) > 20.0f) {
            isClick = false;
            SetLongClick(false);
        }
        y = ClampAngle(y, yMinLimit, yMaxLimit);
        distance = std::clamp(distance - 5.0f * engine::Input::GetAxis("Mouse ScrollWheel"), distanceMinOrto, distanceMaxOrto);
        own.SetRotation(engine::QuaternionFromEuler(glm::vec3(y, x, 0.0f)));
        // Drifts back to the origin while rotating; capping t at 1 keeps a long frame from
        // overshooting.
        const float t = std::clamp(engine::Time::deltaTime() * static_cast<float>(speedToZeroMove), 0.0f, 1.0f);
        own.SetPosition(glm::mix(own.Position(), glm::vec3(0.0f), t));
    }

    if (touches.size() == 2) {
        const engine::Touch& a = touches[0];
        const engine::Touch& b = touches[1];
        const glm::vec2 curDist = a.position - b.position;
        // Removing each finger's last step restores the previous gap: 120 now and 100 before give
        // a touchDelta of 20, positive for spreading.
        const glm::vec2 prevDist = (a.position - a.deltaPosition) - (b.position - b.deltaPosition);
        touchDelta = glm::length(curDist) - glm::length(prevDist);
        speedTouch0 = Speed(a);
        speedTouch1 = Speed(b);
        const float k = touchDelta / ySpeedZoom;
        if (isZoom || isMove) {
            ZoomOrMove(k, a.deltaPosition);
        } else {
            if (a.phase == engine::TouchPhase::Began && b.phase == engine::TouchPhase::Began) {
                startPos1 = a.position;
                startPos2 = b.position;
            }
            // Both fingers must be more than 10 from their starts, so small jitter does not choose
            // a gesture.
            if (Moving(a) && Moving(b) && glm::distance(a.position, startPos1) > 10.0f &&
                glm::distance(b.position, startPos2) > 10.0f) {
                movePos1 = a.position;
                movePos2 = b.position;
                AppendDirections(touchDirectional, startPos1, movePos1);
                AppendDirections(touchDirectional, startPos2, movePos2);
                ZoomOrMove(k, a.deltaPosition);
            }
        }
    } else if (touches.empty()) {
        isZoom = false;
        isMove = false;
        // Old directions would otherwise count towards the next gesture's four.
        touchDirectional.clear();
    }

    if (engine::Input::GetKeyUp(engine::KeyCode::B)) {
        if (engine::Camera* camera = selectedCamera.Get()) camera->SetOrthographic(!camera->orthographic());
    }
}

void MouseOrbit::ZoomOrMove(float k, glm::vec2 firstFingerMove) {
    if (isZoom) return Zoom(k);
    if (isMove) return Move(firstFingerMove);
    switch (CheckDirectional(touchDirectional)) {
        case Gesture::Zoom: Zoom(k); break;
        case Gesture::Move: Move(firstFingerMove); break;
        case Gesture::Undecided: break;
    }
}

void MouseOrbit::Zoom(float k) {
    // Latched before the speed test, so a slow pinch stays a zoom without changing the camera.
    isZoom = true;
    const bool fast = speedTouch0 > minPinchSpeed && speedTouch1 > minPinchSpeed;
    if (touchDelta + varianceInDistances <= 1.0f && fast) ZoomOut(k);
    if (touchDelta + varianceInDistances > 1.0f && fast) ZoomIn(k);
}

void MouseOrbit::Move(glm::vec2 d) {
    isMove = true;
    const float scale = xSpeedMove * distance * 0.02f;
    engine::Transform& own = transform();
    // The negated offset moves against the finger, and TransformDirection takes it from the
    // object's own axes.
    own.SetPosition(own.Position() + own.TransformDirection(glm::vec3(-d.x * scale, -d.y * scale, 0.0f)));
}

void MouseOrbit::ZoomOut(float k) {
    engine::Camera* camera = selectedCamera.Get();
    if (!camera) return;
    // Both projections are stepped, whichever is active, so the zoom carries over when B switches
    // them.
    if (camera->fieldOfView() <= distanceMaxPersp) camera->SetFieldOfView(camera->fieldOfView() + scrollSpeedPerspect);
    // The limit is tested before the step, so the last step may pass it.
    if (camera->orthographicSize() <= distanceMaxOrto)
        camera->SetOrthographicSize(camera->orthographicSize() - scrollSpeedOrto * k);
    engine::Transform& own = transform();
    // Zooming out also recentres, at five times the rate used while rotating.
    const float t = std::clamp(engine::Time::deltaTime() * static_cast<float>(speedToZeroMove) * 5.0f, 0.0f, 1.0f);
    own.SetPosition(glm::mix(own.Position(), glm::vec3(0.0f), t));
    Depth();
}

void MouseOrbit::ZoomIn(float k) {
    engine::Camera* camera = selectedCamera.Get();
    if (!camera) return;
    if (camera->fieldOfView() > distanceMinPersp) camera->SetFieldOfView(camera->fieldOfView() - scrollSpeedPerspect);
    if (camera->orthographicSize() >= distanceMinOrto)
        camera->SetOrthographicSize(camera->orthographicSize() - scrollSpeedOrto * k);
    Depth();
}

// Maps the active projection's range to 1 at its lower limit and 0 at its upper: with limits 5 and
// 25, a size of 10 gives 1 - 5/20 = 0.75. The clamp absorbs steps past a limit.
float MouseOrbit::DepthValue() const {
    const engine::Camera* camera = selectedCamera.Get();
    if (!camera) return 0.0f;
    const float t = camera->orthographic()
                        ? (camera->orthographicSize() - distanceMinOrto) / (distanceMaxOrto - distanceMinOrto)
                        : (camera->fieldOfView() - distanceMinPersp) / (distanceMaxPersp - distanceMinPersp);
    return std::clamp(1.0f - t, 0.0f, 1.0f);
}

void MouseOrbit::Depth() {
    if (m_changeCamDepthPosition) m_changeCamDepthPosition(DepthValue());
}

}  // namespace tesselka
