/*
 * Turns pointer events and per-frame touch checks into orbiting, zooming, tapping and brushing.
 * The events pick the gesture, while Update catches what no event reports: a finger held long
 * enough, a second finger joining, the last one lifting. Orbit and pinch steps share m_mousePrev,
 * and each measures from the position the step before left there and then stores its own. Both
 * zoom paths end in ZoomKeeping and ChangeDepth, so the camera's size and the numbers' fade change
 * together.
 */
#include "src/workbook3d/InputReceiver3D.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "src/workbook2d/InputReceiver.h"
#include "src/workbook2d/WorkbookModel.h"

namespace tesselka {
namespace {

void SetBrush(BrushType type) {
    if (WorkbookModel* model = WorkbookModel::Instance()) model->ColorizationModeModel().SetCurrentSpaceType(type);
}

// The distance between the first two touches down; none with fewer.
std::optional<float> TouchesDistance() {
    const std::vector<engine::Touch> down = InputReceiver::TouchesDown();
    if (down.size() < 2) return std::nullopt;
    return glm::distance(down[0].position, down[1].position);
}

glm::vec3 WorldUnder(const engine::Camera& camera, glm::vec2 screen) {
    return camera.ScreenToWorldPoint(glm::vec3(screen, 0.0f));
}

}  // namespace

// Size 10 gives 0.5; size 3 gives 1.2, cut to 1, and size 25 gives -1, raised to 0.
float InputReceiver3D::DepthForSize(float size) { return std::clamp((15.0f - size) / 10.0f, 0.0f, 1.0f); }

engine::Camera* InputReceiver3D::Camera() const {
    if (engine::Camera* camera = m_camera.Get()) return camera;
    return engine::Camera::main();
}

void InputReceiver3D::CheckCube(glm::vec2 screenPosition, bool vibrate) {
    if (TouchManager* touch = m_touchManager.Get()) touch->CheckCube(screenPosition.x, screenPosition.y, vibrate);
}

// True means the gesture is now a pinch and the caller must do no single-finger work. It also
// resets the pinch's starting distance and pointer, which is why Update does not call it in
// Multitouch: a reset each frame would swallow the zoom between drag events.
bool InputReceiver3D::CheckMultitouch() {
    const std::optional<float> distance = TouchesDistance();
    if (!distance) return false;
    m_touchesDelta = *distance;
    m_mousePrev = InputReceiver::PointerPosition();
    if (m_state == TapState::BrushMode) SetBrush(BrushType::Singular);
    m_state = TapState::Multitouch;
    return true;
}

void InputReceiver3D::CheckLongTap() {
    // MinValue means no press is being timed. Without this check the time since it would be huge
    // and brush mode would start at once.
    if (m_downTime == engine::DateTime::MinValue()) return;
    if (!(engine::Time::Now().SecondsSince(m_downTime) > static_cast<double>(m_longTapTime))) return;
    SetBrush(BrushType::Plural);
    m_state = TapState::BrushMode;
}

void InputReceiver3D::OnPointerDown(engine::ui::PointerEventData& data) {
    if (CheckMultitouch()) return;
    if (m_state == TapState::BrushMode) SetBrush(BrushType::Singular);
    m_state = TapState::Down;
    m_downTime = engine::Time::Now();
    // Taken from the same source OrbitStep reads, so the first orbit step compares like with like.
    m_mousePrev = InputReceiver::PointerPosition();
    m_tapPosition = data.position;
}

void InputReceiver3D::Update() {
    switch (m_state) {
        case TapState::Down:
            if (!CheckMultitouch()) CheckLongTap();
            break;
        case TapState::Multitouch:
            // One finger left down after a pinch does not start to orbit: PinchStep does nothing
            // with fewer than two touches, and a new drag needs a new pointer down.
            if (InputReceiver::TouchesDown().empty()) m_state = TapState::None;
            break;
        case TapState::None:
        case TapState::Drag:
        case TapState::BrushMode: CheckMultitouch(); break;
    }
}

void InputReceiver3D::OnDrag(engine::ui::PointerEventData& data) {
    switch (m_state) {
        case TapState::Down:
            // The first drag event moves nothing: the next orbit step starts
            // from the down position and covers the whole way.
            m_state = TapState::Drag;
            break;
        case TapState::Drag: OrbitStep(); break;
        case TapState::Multitouch: PinchStep(); break;
        case TapState::BrushMode:
            InputReceiver::ForEachStrokeSample(data.position, data.delta, [this](glm::vec2 p) { CheckCube(p, false); });
            break;
        case TapState::None: break;
    }
}

void InputReceiver3D::OnPointerUp(engine::ui::PointerEventData& data) {
    // Only a press that never became a drag, pinch or brush stroke is still Down here, so the end
    // of those gestures colors nothing extra.
    if (m_state == TapState::Down) CheckCube(data.position, true);
    m_state = TapState::None;
}

void InputReceiver3D::OnScroll(engine::ui::PointerEventData& data) { WheelStep(data.position, data.scrollDelta.y); }

void InputReceiver3D::OnApplicationPause(bool paused) {
    if (!paused) return;
    if (m_state == TapState::BrushMode) {
        m_state = TapState::None;
        SetBrush(BrushType::Singular);
    }
    // No long tap completes across a pause.
    m_downTime = engine::DateTime::MinValue();
}

void InputReceiver3D::OrbitStep() {
    engine::Camera* camera = Camera();
    if (!camera) return;
    engine::Transform& transform = camera->transform();
    const glm::vec2 position = InputReceiver::PointerPosition();
    const glm::vec2 d = position - m_mousePrev;
    // A swipe as long as the screen is wide turns the camera by 180 degrees on either axis. The
    // floor of 1 keeps the division valid for a zero width.
    const float width = static_cast<float>(std::max(1, engine::Screen::Width()));
    const glm::vec3 euler = transform.EulerAngles();
    float pitch = euler.x - d.y / width * 180.0f;
    // The pitch is brought into -180 to 180 before the clamp: 350 degrees means -10 and must stay
    // -10, while clamping 350 directly would throw the camera to 80.
    if (pitch > 180.0f) pitch -= 360.0f;
    if (pitch < -180.0f) pitch += 360.0f;
    pitch = std::clamp(pitch, -kMaxPitch, kMaxPitch);
    const float yaw = euler.y + d.x / width * 180.0f;
    transform.SetEulerAngles(glm::vec3(pitch, yaw, 0.0f));
    m_mousePrev = position;
    // A camera moved off the model's centre by zooming drifts back while
    // the model turns, so the turn stays about the model.
    glm::vec3 drift = -transform.Position();
    const float length = glm::length(drift);
    // From 1 unit away a step moves the camera 0.2 towards the origin; within 0.2 it goes all the
    // way. The comparison also keeps a zero length out of the division.
    if (length > kDriftStep) drift *= kDriftStep / length;
    transform.SetPosition(transform.Position() + drift);
}

void InputReceiver3D::ZoomKeeping(engine::Camera& camera, glm::vec2 before, glm::vec2 after, float size) {
    const glm::vec3 a = WorldUnder(camera, before);
    camera.SetOrthographicSize(size);
    // Has to be measured after the size change. If the point under the pointer was at x = 2 and is
    // now at 1.6, the camera moves by 0.4 and the point is back in place. A pinch passes two
    // different positions, so moving both fingers also pans.
    const glm::vec3 b = WorldUnder(camera, after);
    // In world axes: a - b is a world offset already.
    camera.transform().SetPosition(camera.transform().Position() + (a - b));
}

void InputReceiver3D::PinchStep() {
    const std::optional<float> distance = TouchesDistance();
    engine::Camera* camera = Camera();
    if (!distance || !camera) return;
    const float l = *distance;
    // Fingers on one point give a factor of infinity or 0 / 0.
    if (l > 0.0f && m_touchesDelta > 0.0f) {
        // Spreading the fingers from 200 to 400 pixels gives a factor of 2 and takes size 10 to 5,
        // which is closer.
        const float size = std::clamp(camera->orthographicSize() / (l / m_touchesDelta), kMinSize, kMaxSize);
        ZoomKeeping(*camera, m_mousePrev, InputReceiver::PointerPosition(), size);
        ChangeDepth(size);
    }
    // Stored even when the zoom was skipped, so the next step measures from the current distance
    // and not from an outdated one.
    m_touchesDelta = l;
    m_mousePrev = InputReceiver::PointerPosition();
}

void InputReceiver3D::WheelStep(glm::vec2 position, float wheel) {
    engine::Camera* camera = Camera();
    // A wheel value that is not finite is refused here, because NaN would pass through the clamp
    // and into the camera.
    if (!camera || !std::isfinite(wheel)) return;
    // One unit of wheel up takes size 10 to about 9.09 and one down takes it to 11, so equal turns
    // back and forth cancel out unless a limit cuts in.
    const float size = std::clamp(camera->orthographicSize() * std::pow(1.1f, -wheel), kMinSize, kMaxSize);
    ZoomKeeping(*camera, position, position, size);
    ChangeDepth(size);
}

void InputReceiver3D::ChangeDepth(float size) {
    // The sink is optional; without one the zoom still works and only the fade stays as it was.
    if (m_changeCamDepthPosition) m_changeCamDepthPosition(DepthForSize(size));
}

}  // namespace tesselka
