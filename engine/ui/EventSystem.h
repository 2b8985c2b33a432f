#pragma once
// Routes pointer events to the UI. Each frame it takes the pointer events
// and, for each, finds the topmost graphic under the pointer (canvases in
// reverse drawing order, then the last drawn graphic first), and raises
// pointer down, up and click, begin-drag, drag and end-drag (once the
// pointer moved the drag threshold from where it went down) and scroll on
// the nearest object at or above the hit that handles them. Switched off,
// it ends presses and drags in progress and ignores pointers until
// switched on again.

#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/log/Log.h"
#include "engine/ui/CanvasBuilder.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class UiSystem;

class EventSystem : public UiBehaviour {
public:
    EventSystem() : UiBehaviour(0) {}

    // The enabled event system of the current runtime.
    static EventSystem* Current();

    int PixelDragThreshold() const { return m_dragThreshold; }
    void SetPixelDragThreshold(int pixels) { m_dragThreshold = pixels < 0 ? 0 : pixels; }

    // Every graphic under the point that takes hits, topmost first.
    std::vector<UiRaycastHit> RaycastAll(glm::vec2 screenPoint) const;
    // Whether the pointer's last position is over a graphic that takes hits.
    bool IsPointerOverGameObject(int pointerId) const;
    // The pointer's state, if it is known.
    const PointerEventData* PointerData(int pointerId) const;

    void Process(const std::vector<PointerEvent>& events);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Press(PointerEventData& data);
    void Move(PointerEventData& data);
    void Release(PointerEventData& data);
    void ScrollWheel(PointerEventData& data);
    void UpdateRaycast(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void Cancel(PointerEventData& data);

    int m_dragThreshold = 10;
    std::map<int, PointerEventData> m_pointers;
    UiSystem* m_system = nullptr;
    bool m_processing = false;
    bool m_clearAfterProcess = false;
};

// Raising handler calls on objects.
class ExecuteEvents {
public:
    // Calls `call` on every enabled component of the object that derives
    // from Handler; true when there was one.
    template <class Handler, class Call>
    static bool Execute(GameObject* target, Call call);
    // The nearest object at or above `start` with an enabled Handler.
    template <class Handler>
    static GameObject* GetEventHandler(GameObject* start);
    // Execute on GetEventHandler's object; returns that object.
    template <class Handler, class Call>
    static GameObject* ExecuteHierarchy(GameObject* start, Call call) {
        GameObject* target = GetEventHandler<Handler>(start);
        if (target) Execute<Handler>(target, call);
        return target;
    }
};

template <class Handler, class Call>
bool ExecuteEvents::Execute(GameObject* target, Call call) {
    if (!target || !target->IsAlive()) return false;
    std::vector<Component*> receivers;
    for (const auto& c : target->Components()) {
        if (c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) receivers.push_back(c.get());
    }
    for (Component* c : receivers) {
        if (!c->IsActiveAndEnabled()) continue;
        try {
            call(*dynamic_cast<Handler*>(c));
        } catch (const std::exception& e) {
            Log::Exception(std::string("UI event handler failed: ") + e.what());
        }
    }
    return !receivers.empty();
}

template <class Handler>
GameObject* ExecuteEvents::GetEventHandler(GameObject* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->Parent()) {
        GameObject& object = t->gameObject();
        if (!object.IsAlive()) return nullptr;
        for (const auto& c : object.Components()) {
            if (c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return &object;
        }
    }
    return nullptr;
}

}  // namespace engine::ui
