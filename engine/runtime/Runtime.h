#pragma once
// The runtime: owns every object, runs the frame, hosts routines, delayed
// invokes and messages by name. One runtime is current at a time (the
// application's, or a test's).
//
// Frame order: input and UI events; first-frame hooks of new components;
// every-frame hooks; routines whose wait is over; delayed invokes by name;
// after-update hooks; layout; render; end-of-frame routines; deferred
// destroys and a pending direct scene load; settings flush.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"

namespace engine {

enum class FramePhase { Input, Layout, Render, AfterRender };

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* CurrentOrNull();

    // Objects.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr, bool active = true);
    // Destroys at once for every observer: hooks run inside the call, the
    // memory is released at the end of the frame.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Destroys after `seconds` of scaled time.
    void Destroy(GameObject* object, float seconds);
    void DontDestroyOnLoad(GameObject* object);

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& object : m_objects) {
            if (!object->IsAlive() || (!includeInactive && !object->ActiveInHierarchy())) continue;
            if (T* found = object->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const auto& object : m_objects) {
            if (!object->IsAlive() || (!includeInactive && !object->ActiveInHierarchy())) continue;
            for (T* t : object->GetComponents<T>()) found.push_back(t);
        }
        return found;
    }
    // The first active object with exactly this name.
    GameObject* FindObject(std::string_view name) const;
    // Any live object with exactly this name, active or not.
    GameObject* FindObjectIncludingInactive(std::string_view name) const;
    std::size_t ObjectCount() const;

    SceneManager& Scenes() { return m_scenes; }
    Clock& GetClock() { return m_time.clock; }

    // Runs one frame of dt seconds (unscaled).
    void Step(float dt);
    // Runs n frames of dt seconds each.
    void StepFrames(int n, float dt = 1.0f / 60.0f);

    // Pause and resume from the host; settings are flushed at pause.
    void SetPaused(bool paused);
    bool IsPaused() const { return m_paused; }
    // Quit: every component's quit hook, then a settings flush.
    void Quit();
    bool QuitRequested() const { return m_quitRequested; }
    void RequestQuit() { m_quitRequested = true; }

    // Delivers a message by name with one text argument to the components
    // of the active object of that name that registered the method. False
    // (logged) when nothing accepted it.
    bool SendMessageTo(std::string_view objectName, std::string_view method, std::string_view argument);
    // Delivers a message by name to the components of one object, active or
    // not, that registered the method; a receiver is not required, so false
    // (not logged) when none took it.
    bool SendMessage(GameObject& target, std::string_view method, std::string_view argument = {});
    // The same for every component of the object and of its active
    // descendants, depth first in sibling order; an inactive object (the
    // target included) and its subtree are skipped. The tree is read before
    // the first delivery, so a receiver that reparents or destroys objects
    // does not change who hears this message; destroyed ones are skipped.
    bool BroadcastMessage(GameObject& target, std::string_view method, std::string_view argument = {});

    // Engine systems that take part in the frame (input, layout, render...).
    int AddSystem(FramePhase phase, std::function<void()> system);
    void RemoveSystem(int token);

    // Releases resources nothing references any more (textures, clips...).
    void UnloadUnusedAssets();
    int AddUnloadUnusedHook(std::function<void()> hook);
    void RemoveUnloadUnusedHook(int token);

    // Routine scheduling (used by Component).
    RoutineHandle StartRoutine(Component& host, Routine routine);
    void StopRoutines(Component& host);
    std::size_t RoutineCount() const;

    // Delayed invokes (used by Component).
    void ScheduleInvoke(Component& host, std::string name, float seconds, float repeatRate);
    void CancelInvokes(const Component& host, std::string_view name);  // empty name: all
    bool IsInvoking(const Component& host, std::string_view name) const;

    // Internal: component lifecycle bookkeeping.
    void RegisterComponent(Component* component);
    void OnComponentActivated(Component& component);
    void OnComponentDeactivated(Component& component);
    void OnObjectDeactivated(GameObject& object);

private:
    friend class SceneManager;
    friend class GameObject;

    struct Invoke {
        Component* host;
        std::shared_ptr<LifeToken> life;
        std::string name;
        double due;
        float repeatRate;
        std::int64_t frameSet;
        bool cancelled = false;
    };
    struct System {
        int token;
        FramePhase phase;
        std::function<void()> run;
    };

    void RunSystems(FramePhase phase);
    void RunStarts();
    void RunUpdates(bool late);
    void RunRoutines(bool endOfFrame);
    void RunInvokes();
    void RunTimedDestroys();
    void CollectGarbage();
    void DestroyTree(GameObject& object);
    void DestroyComponentNow(Component& component);
    void DestroySceneObjects();
    void Resume(detail::RoutineState& state);
    bool WaitIsOver(const detail::RoutineState& state, bool endOfFrame) const;

    detail::TimeState m_time;
    SceneManager m_scenes;
    Runtime* m_previous;  // current when this one was made
    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<Component*> m_components;       // registration order, for the frame hooks
    // The same order, less those whose Update (LateUpdate) is the base one.
    std::vector<Component*> m_updaters, m_lateUpdaters;
    std::vector<Component*> m_pendingStarts;
    std::vector<std::shared_ptr<detail::RoutineState>> m_routines;
    std::vector<Invoke> m_invokes;
    std::vector<std::pair<Ref<GameObject>, double>> m_timedDestroys;
    std::vector<System> m_systems;
    std::map<int, std::function<void()>> m_unloadHooks;
    int m_nextToken = 1;
    bool m_garbage = false;
    bool m_paused = false;
    bool m_quitRequested = false;
    bool m_inEndOfFrame = false;
    bool m_shuttingDown = false;
};

// Shorthands for the current runtime.
inline void Destroy(GameObject* object) { Runtime::Current().Destroy(object); }
inline void Destroy(Component* component) { Runtime::Current().Destroy(component); }
inline void DontDestroyOnLoad(GameObject* object) { Runtime::Current().DontDestroyOnLoad(object); }
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Runtime::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Runtime::Current().FindObjectsOfType<T>(includeInactive);
}

}  // namespace engine
