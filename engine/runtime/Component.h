#pragma once
// The base of every behaviour attached to an object. The runtime calls the
// hooks below; a derived class overrides those it needs.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the tree.
    bool IsActiveAndEnabled() const;

    // The full name of the component's type, namespace included.
    std::string TypeName() const;

    // Hooks.
    virtual void Awake() {}                       // created (when its object is first active)
    virtual void OnEnable() {}                    // became enabled and active
    virtual void OnDisable() {}                   // stopped being enabled and active
    virtual void Start() {}                       // first frame, before its first Update
    // A component whose type keeps the base Update or LateUpdate is not
    // asked again after the first call (a model of 20,000 cubes has no
    // per-frame work to visit), so an override never calls the base one.
    virtual void Update() { m_noUpdate = true; }          // every frame
    virtual void LateUpdate() { m_noLateUpdate = true; }  // every frame, after all updates and routines
    virtual void OnDestroy() {}                   // destroyed (only when it was awake)
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

    // Routines hosted by this component. Starting runs the first segment at
    // once; on an inactive object nothing starts (logged) and the handle is
    // empty.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Methods callable by name: delayed invokes, and messages from the host
    // platform or other objects. Only registered names are accepted.
    using Method = std::function<void(std::string_view argument)>;
    void RegisterMethod(std::string name, Method method);
    void RegisterMethod(std::string name, std::function<void()> method);
    bool HasMethod(std::string_view name) const;
    // Calls a registered method; false when the name is not registered.
    bool CallMethod(std::string_view name, std::string_view argument = {});

    // Calls the registered method `name` after `seconds` of scaled time.
    void Invoke(std::string name, float seconds);
    void InvokeRepeating(std::string name, float seconds, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking(std::string_view name) const;

private:
    friend class GameObject;
    friend class Runtime;

    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_startQueued = false;
    bool m_on = false;  // OnEnable called and OnDisable not yet
    bool m_noUpdate = false;      // its Update is the base one
    bool m_noLateUpdate = false;  // its LateUpdate is the base one
    std::map<std::string, Method, std::less<>> m_methods;
    // The routines this component hosts, in start order, so stopping them
    // (at every destroy and deactivation) costs its own routines and not
    // every live one. Ended ones are dropped when the list has doubled.
    std::vector<std::shared_ptr<detail::RoutineState>> m_routines;
    std::size_t m_routinesPruneAt = 8;
};

}  // namespace engine
