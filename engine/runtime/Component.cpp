/*
 * Passes a component's activation, routines and delayed calls on to the current Runtime, and keeps
 * its own table of methods callable by name. The owning object is set by GameObject::Attach, so
 * transform() and the activity checks cannot be used in a constructor.
 */
#include "engine/runtime/Component.h"

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeName.h"

namespace engine {

Transform& Component::transform() const { return m_gameObject->transform(); }

bool Component::IsActiveAndEnabled() const { return IsAlive() && m_enabled && m_gameObject->ActiveInHierarchy(); }

// typeid on a polymorphic object gives the dynamic type, so a derived class reports its own name.
std::string Component::TypeName() const { return DemangleTypeName(typeid(*this)); }

void Component::SetEnabled(bool enabled) {
    if (!IsAlive() || m_enabled == enabled) return;
    // Set before the runtime is told, so code run from there sees the new state. On an inactive
    // object only this flag changes.
    m_enabled = enabled;
    if (!m_gameObject->ActiveInHierarchy()) return;
    Runtime& runtime = Runtime::Current();
    if (enabled) {
        runtime.OnComponentActivated(*this);
    } else {
        runtime.OnComponentDeactivated(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) { return Runtime::Current().StartRoutine(*this, std::move(routine)); }

void Component::StopRoutine(RoutineHandle& handle) { handle.Stop(); }

void Component::StopAllRoutines() { Runtime::Current().StopRoutines(*this); }

void Component::RegisterMethod(std::string name, Method method) { m_methods[std::move(name)] = std::move(method); }

void Component::RegisterMethod(std::string name, std::function<void()> method) {
    // Wrapped to fit the one method table; the argument is dropped.
    m_methods[std::move(name)] = [method = std::move(method)](std::string_view) { method(); };
}

bool Component::HasMethod(std::string_view name) const { return m_methods.find(name) != m_methods.end(); }

bool Component::CallMethod(std::string_view name, std::string_view argument) {
    auto it = m_methods.find(name);
    if (it == m_methods.end() || !IsAlive()) return false;
    // Copy: the method may replace its own registration.
    Method method = it->second;
    method(argument);
    // True means the method was found and ran, not that it succeeded.
    return true;
}

void Component::Invoke(std::string name, float seconds) {
    Runtime::Current().ScheduleInvoke(*this, std::move(name), seconds, -1.0f);
}

void Component::InvokeRepeating(std::string name, float seconds, float repeatRate) {
    Runtime::Current().ScheduleInvoke(*this, std::move(name), seconds, repeatRate);
}

void Component::CancelInvoke() { Runtime::Current().CancelInvokes(*this, {}); }

void Component::CancelInvoke(std::string_view name) {
    // The overload without a name passes an empty one to reach all invokes, so an empty name is
    // ignored here rather than cancelling everything.
    if (!name.empty()) Runtime::Current().CancelInvokes(*this, name);
}

bool Component::IsInvoking(std::string_view name) const { return Runtime::Current().IsInvoking(*this, name); }

}  // namespace engine
