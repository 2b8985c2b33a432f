/*
 * Runs a gesture state machine on pointer events and a per-frame step, sending cells to the board
 * and pan, zoom and loupe changes to the camera manager. Both are looked up through
 * NewWorkbookManager at each use, so without a controller the state still advances but those calls
 * are skipped. A second finger is checked before long taps and edge painting, so a pinch wins over
 * them. m_mousePrev and m_touchesDelta carry the last pointer position and finger distance from
 * one event to the next, which makes each pan or zoom step relative.
 */
#include "src/workbook2d/InputReceiver.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/input/Input.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/ui/RectTransform.h"
#include "src/workbook2d/CameraManager.h"
#include "src/workbook2d/Loupe.h"
#include "src/workbook2d/NewWorkbookManager.h"
#include "src/workbook2d/NumberColoring.h"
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

}  // namespace

// Null while there is no controller, so callers test the result at each use.
CameraManager* InputReceiver::Camera() {
    NewWorkbookManager* controller = NewWorkbookManager::Instance();
    return controller ? controller->GetCameraManager() : nullptr;
}

// Reads the unfiltered touch list, unlike TouchesDown, so a finger lifted in this frame still
// gives OnPointerUp its release point.
glm::vec2 InputReceiver::PointerPosition() {
    if (engine::Input::touchCount() > 0) return engine::Input::GetTouch(0).position;
    return engine::Input::mousePosition();
}

std::vector<engine::Touch> InputReceiver::TouchesDown() {
    std::vector<engine::Touch> down;
    for (const engine::Touch& touch : engine::Input::touches())
        if (touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled)
            down.push_back(touch);
    return down;
}

void InputReceiver::TryClickPixel(glm::vec2 screenPosition) {
    NewWorkbookManager* controller = NewWorkbookManager::Instance();
    if (NumberColoring* board = controller ? controller->GetNumberColoring() : nullptr)
        board->TryClickPixel(screenPosition);
}

// Leaves m_state alone; the caller sets the state that follows the brush.
void InputReceiver::LeaveBrush() {
    if (CameraManager* camera = Camera()) camera->SwitchLoupeOnOff(false);
    SetBrush(BrushType::Singular);
}

// Returns true when a pinch has taken over, and the caller then skips its own step. Recording the
// distance here gives the first pinch event a base to divide by.
bool InputReceiver::CheckMultitouch() {
    const std::optional<float> distance = TouchesDistance();
    if (!distance) return false;
    m_touchesDelta = *distance;
    m_mousePrev = PointerPosition();
    // Has to run before the state is overwritten, since the test needs to know whether a brush was
    // active.
    if (m_state == TapState::BrushMode) LeaveBrush();
    m_state = TapState::Multitouch;
    return true;
}

void InputReceiver::CheckLongTap() {
    // MinValue marks that no press is being timed, either because none has come yet or because a
    // pause cancelled it.
    if (m_downTime == engine::DateTime::MinValue()) return;
    if (!(engine::Time::Now().SecondsSince(m_downTime) > static_cast<double>(m_longTapTime))) return;
    SetBrush(BrushType::Plural);
    m_state = TapState::BrushMode;
    if (CameraManager* camera = Camera()) {
        camera->SwitchLoupeOnOff(true);
        // A finger held still sends no drag event, so the loupe has to be brought to it here.
        camera->UpdateLoupe(PointerPosition());
    }
}

void InputReceiver::OnPointerDown(engine::ui::PointerEventData&) {
    if (CheckMultitouch()) return;
    // A brush still active when a new press arrives is closed first; otherwise its loupe and the
    // Plural type would carry over into the new tap.
    if (m_state == TapState::BrushMode) LeaveBrush();
    m_state = TapState::Down;
    m_downTime = engine::Time::Now();
    m_mousePrev = PointerPosition();
}

void InputReceiver::Update() {
    switch (m_state) {
        case TapState::None:
        case TapState::Drag: CheckMultitouch(); break;
        case TapState::Down:
            if (!CheckMultitouch()) CheckLongTap();
            break;
        case TapState::Multitouch:
            // Ends the pinch even if no pointer up reaches this receiver.
            if (TouchesDown().empty()) m_state = TapState::None;
            break;
        case TapState::BrushMode:
            if (!CheckMultitouch()) EdgeZoneStep();
            break;
    }
}

void InputReceiver::EdgeZoneStep() {
    CameraManager* camera = Camera();
    const engine::ui::RectTransform* workspace = camera ? camera->WorkspaceRect() : nullptr;
    const tesselka::Loupe* loupe = camera ? camera->Loupe() : nullptr;
    const engine::ui::RectTransform* canvasRect = m_canvas ? m_canvas->GetRectTransform() : nullptr;
    if (!workspace || !loupe || !canvasRect) return;
    const glm::vec2 canvas = canvasRect->GetRect().size();
    const float screenW = static_cast<float>(std::max(1, engine::Screen::Width()));
    const float screenH = static_cast<float>(std::max(1, engine::Screen::Height()));
    const glm::vec2 pointer = PointerPosition();
    // Converts screen pixels to canvas units, in which the loupe and workspace are measured: on a
    // screen 1000 wide with a canvas 500 wide, x = 400 becomes 200.
    const glm::vec2 p(pointer.x / screenW * canvas.x, pointer.y / screenH * canvas.y);
    const glm::vec2 offsetMin = workspace->OffsetMin(), offsetMax = workspace->OffsetMax();
    const glm::vec2 l = loupe->Size();
    const float hc = canvas.y;
    const float height = workspace->GetRect().height;
    auto paint = [&] {
        camera->UpdateLoupe(pointer);
        TryClickPixel(pointer);
    };
    // With a loupe 200 wide and offsetMax.x at 1000, the right zone begins beyond x = 950.
    if (p.x + l.x * 0.25f > offsetMax.x || p.x - l.x * 0.25f < offsetMin.x) paint();
    // The y offsets count from the canvas top, hence the added hc. With hc 1000, offsets -900 and
    // -100, height 800 and a loupe 200 high, the zones lie above 750 and below 100 + 80 = 180.
    if (p.y + l.y * 0.75f > hc + offsetMax.y || p.y < hc + offsetMin.y + height / 10.0f) paint();
}

void InputReceiver::OnDrag(engine::ui::PointerEventData& data) {
    switch (m_state) {
        case TapState::Down:
            // The first drag event moves nothing: the next pan step starts
            // from the down position and covers the whole way.
            m_state = TapState::Drag;
            break;
        case TapState::Drag: {
            const glm::vec2 position = PointerPosition();
            // The step is the movement since the last event, so m_mousePrev must be renewed
            // afterwards or the same distance would be panned again.
            if (CameraManager* camera = Camera()) camera->Move(position - m_mousePrev);
            m_mousePrev = position;
            break;
        }
        case TapState::Multitouch: {
            const std::optional<float> distance = TouchesDistance();
            if (!distance) break;
            // Fingers on one point give a factor of infinity or 0 / 0.
            if (*distance > 0.0f && m_touchesDelta > 0.0f) {
                if (CameraManager* camera = Camera()) camera->ChangeZoom(*distance / m_touchesDelta);
            }
            // Renewed even when the zoom step was skipped. Fingers going from 200 to 250 to 300
            // apart give factors 1.25 and 1.2, together the full 1.5.
            m_touchesDelta = *distance;
            break;
        }
        case TapState::BrushMode:
            ForEachStrokeSample(data.position, data.delta, [this](glm::vec2 p) { TryClickPixel(p); });
            if (CameraManager* camera = Camera()) camera->UpdateLoupe(data.position);
            break;
        case TapState::None: break;
    }
}

void InputReceiver::OnPointerUp(engine::ui::PointerEventData&) {
    switch (m_state) {
        case TapState::BrushMode:
            // The release point is painted before the brush type returns to Singular, so it still
            // belongs to the stroke.
            TryClickPixel(PointerPosition());
            SetBrush(BrushType::Singular);
            if (CameraManager* camera = Camera()) camera->SwitchLoupeOnOff(false);
            break;
        case TapState::Multitouch:
            if (CameraManager* camera = Camera()) camera->EndZoom();
            break;
        case TapState::Down: TryClickPixel(PointerPosition()); break;
        case TapState::Drag:
        case TapState::None: break;
    }
    m_state = TapState::None;
}

void InputReceiver::OnScroll(engine::ui::PointerEventData& data) {
    if (CameraManager* camera = Camera()) camera->Scroll(data.scrollDelta.y);
}

void InputReceiver::OnApplicationPause(bool paused) {
    // Only entering the pause matters; resuming changes nothing.
    if (!paused) return;
    if (m_state == TapState::BrushMode) {
        m_state = TapState::None;
        LeaveBrush();
    }
    // No long tap completes across a pause.
    m_downTime = engine::DateTime::MinValue();
}

}  // namespace tesselka
