/*
 * Turns batches of pointer events into handler calls, keeping one PointerEventData per pointer id
 * in m_pointers from batch to batch. Process updates position and delta, then hands over by phase
 * to Press, Move, Release, Cancel or ScrollWheel, and all but Cancel raycast afresh. Press chooses
 * the press and drag targets that ProcessDrag, Release and Cancel act on later. Handlers run in
 * the middle of this and may disable the system, so targets are read again after calls and
 * clearing the map can be put off.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/runtime/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {
// Two presses of the same object count as repeated clicks only when less than this many seconds
// apart.
constexpr float kDoubleClickSeconds = 0.3f;
}

EventSystem* EventSystem::Current() {
    UiSystem* system = UiSystem::Current();
    return system ? system->CurrentEventSystem() : nullptr;
}

void EventSystem::OnEnable() {
    m_system = &UiSystem::Acquire();
    m_system->AddEventSystem(this);
}

void EventSystem::OnDisable() {
    // Ends what is in progress, so no control is left pressed or dragging.
    for (auto& [id, data] : m_pointers) Cancel(data);
    // Process holds a reference to an element of m_pointers while handlers run, so clearing the
    // map here would leave that reference dangling. The flag makes Process clear it at the end
    // instead.
    if (m_processing) {
        m_clearAfterProcess = true;
    } else {
        m_pointers.clear();
    }
    // Pairs with Acquire in OnEnable. The event system is removed before the release, and the
    // pointer is not used after it.
    if (m_system) {
        m_system->RemoveEventSystem(this);
        m_system->Release();
        m_system = nullptr;
    }
}

std::vector<UiRaycastHit> EventSystem::RaycastAll(glm::vec2 screenPoint) const {
    std::vector<UiRaycastHit> all;
    UiSystem* system = UiSystem::Current();
    if (!system) return all;
    const std::vector<Canvas*> roots = system->DrawRoots();
    std::vector<UiRaycastHit> hits;
    // Both levels are reversed: roots A, B with hits a1, a2 and b1, b2 come out as b2, b1, a2, a1,
    // so front() is the topmost.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        hits.clear();
        CanvasBuilder::Raycast(**it, screenPoint, hits);
        all.insert(all.end(), hits.rbegin(), hits.rend());
    }
    return all;
}

// Raycasts again at the stored position, so it sees canvases as they are now. An unknown pointer
// id gives false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = m_pointers.find(pointerId);
    if (it == m_pointers.end()) return false;
    return !RaycastAll(it->second.position).empty();
}

// The returned pointer lasts only until the entry is erased, at an Up or Cancel of a non-negative
// id or when the system is disabled.
const PointerEventData* EventSystem::PointerData(int pointerId) const {
    auto it = m_pointers.find(pointerId);
    return it == m_pointers.end() ? nullptr : &it->second;
}

void EventSystem::Process(const std::vector<PointerEvent>& events) {
    m_processing = true;
    for (const PointerEvent& event : events) {
        // Checked before every event, because a handler of the previous one may have switched the
        // system off; the rest of the batch is then dropped.
        if (!IsActiveAndEnabled()) break;
        PointerEventData& data = m_pointers[event.pointerId];
        data.pointerId = event.pointerId;
        data.used = false;
        if (event.phase != PointerPhase::Cancel) {
            data.delta = event.position - data.position;
            data.position = event.position;
        }
        data.scrollDelta = glm::vec2(0.0f);
        switch (event.phase) {
            case PointerPhase::Down:
                data.delta = glm::vec2(0.0f);
                Press(data);
                break;
            case PointerPhase::Move:
                Move(data);
                break;
            case PointerPhase::Up:
                // An Up may arrive at a new place with no Move before it. Down at (0,0) and Up at
                // (30,0) must still begin a drag at the default threshold of 10, so the movement
                // is handled before the release.
                if (data.pressed && data.delta != glm::vec2(0.0f)) Move(data);
                Release(data);
                // Negative ids keep their entry, and with it the position, last press and click
                // time that the next press compares against.
                if (event.pointerId >= 0) m_pointers.erase(event.pointerId);
                break;
            case PointerPhase::Cancel:
                data.delta = glm::vec2(0.0f);
                Cancel(data);
                if (event.pointerId >= 0) m_pointers.erase(event.pointerId);
                break;
            case PointerPhase::Scroll:
                data.delta = glm::vec2(0.0f);
                data.scrollDelta = event.scrollDelta;
                ScrollWheel(data);
                break;
        }
    }
    m_processing = false;
    if (m_clearAfterProcess) {
        m_pointers.clear();
        m_clearAfterProcess = false;
    }
}

void EventSystem::UpdateRaycast(PointerEventData& data) {
    const auto hits = RaycastAll(data.position);
    data.pointerCurrentRaycast = hits.empty() ? UiRaycastHit{} : hits.front();
    data.pointerCurrentRaycast.screenPosition = data.position;
}

void EventSystem::Press(PointerEventData& data) {
    if (data.pressed) Release(data);  // a second press of the same pointer ends the first
    data.pressed = true;
    data.pressPosition = data.position;
    // These are reset before any handler runs, so a change made during OnPointerDown or
    // OnInitializePotentialDrag is not overwritten.
    data.eligibleForClick = true;
    data.useDragThreshold = true;
    data.dragging = false;
    UpdateRaycast(data);
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    GameObject* current = data.pointerCurrentRaycast.object;
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        current, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // An object that handles clicks but not pointer down still becomes the press target; otherwise
    // Release could not click it.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
    const float now = Time::unscaledTime();
    // The gap is measured from the previous press, not the first: presses of one object at 1.00,
    // 1.20 and 1.45 count 1, 2, 3, and one at 1.90 starts again at 1.
    if (pressed && pressed == data.lastPress.Get() && now - data.clickTime < kDoubleClickSeconds) {
        ++data.clickCount;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    data.pointerPress = pressed;
    data.lastPress = pressed;
    data.rawPointerPress = current;
    // The drag target is fixed at the press, so a drag stays with it wherever the pointer goes.
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(current);
    if (GameObject* drag = data.pointerDrag.Get()) {
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
    }
}

void EventSystem::Move(PointerEventData& data) {
    UpdateRaycast(data);
    if (data.pressed) ProcessDrag(data);
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.Get();
    if (!drag) return;
    if (!data.dragging) {
        const glm::vec2 moved = data.position - data.pressPosition;
        const float threshold = static_cast<float>(m_dragThreshold);
        // Compares squared lengths, which needs no square root. With threshold 10, a move of (6,8)
        // gives 100 and begins the drag, while (6,7) gives 85 and does not. The distance is from
        // the press position, so slow movement adds up.
        if (!data.useDragThreshold || glm::dot(moved, moved) >= threshold * threshold) {
            ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
            data.dragging = true;
        }
    }
    if (!data.dragging) return;
    if (data.pointerPress.Get() != drag) {
        // The drag takes the pointer: the press ends without a click.
        ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(),
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    // Fetched again because the handlers above may have changed or destroyed the target.
    if (GameObject* target = data.pointerDrag.Get())
        ExecuteEvents::Execute<IDragHandler>(target, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(PointerEventData& data) {
    if (!data.pressed) return;
    UpdateRaycast(data);
    GameObject* current = data.pointerCurrentRaycast.object;
    GameObject* press = data.pointerPress.Get();
    ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
    GameObject* drag = data.pointerDrag.Get();
    // A click needs the release to be over the same click handler that was pressed. If one object
    // is both press and drag target, it stays eligible and is clicked even after a drag, and no
    // drop is raised.
    if (press && press == clickHandler && data.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    } else if (drag && data.dragging) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(current, [&](IDropHandler& h) { h.OnDrop(data); });
    }
    if (GameObject* target = data.pointerDrag.Get(); target && data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(target, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    // Cleared last, so the up, click, drop and end-drag handlers still see the state of the press.
    data.pressed = false;
    data.dragging = false;
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
}

// Ends a press as Release does, but with no click and no drop. A pointer that is not pressed is
// left alone, so OnDisable can call this for every entry.
void EventSystem::Cancel(PointerEventData& data) {
    if (!data.pressed) return;
    data.eligibleForClick = false;
    ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (GameObject* target = data.pointerDrag.Get(); target && data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(target, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.pressed = false;
    data.dragging = false;
}

void EventSystem::ScrollWheel(PointerEventData& data) {
    UpdateRaycast(data);
    // The nearest scroll handler upwards gets the wheel, so scrolling over a child of a list
    // reaches the list.
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(data.pointerCurrentRaycast.object,
                                                    [&](IScrollHandler& h) { h.OnScroll(data); });
}

}  // namespace engine::ui
