#pragma once
// A handle to a host object (for example the current activity) with typed
// calls by method name. Every failure is logged and gives an empty result: a
// null object, a method it does not have, a result of another type, an
// exception of the native side.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/host/CallGuard.h"
#include "engine/host/NativeObject.h"
#include "engine/host/Value.h"

namespace engine::host {

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(NativeHandle object) : m_object(std::move(object)) {}

    const NativeHandle& Handle() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

    // The raw answer of a method; nothing (logged) when the object is null or
    // has no such method.
    std::optional<Value> CallValue(std::string_view method, const Args& args) const;

    template <class T, class... A>
    std::optional<T> Call(std::string_view method, A&&... args) const {
        return detail::TypedResult<T>(Invoke(method, Args{Value(std::forward<A>(args))...}), Describe(method));
    }

    // Calls a method for its effect; false (logged) when the call did not
    // happen. Whatever the method answers is ignored.
    template <class... A>
    bool CallVoid(std::string_view method, A&&... args) const {
        return detail::EffectResult(Invoke(method, Args{Value(std::forward<A>(args))...}), Describe(method));
    }

    template <class T>
    std::optional<T> Get(std::string_view field) const {
        return detail::TypedResult<T>(InvokeGet(field), Describe(field));
    }

private:
    detail::CallOutcome Invoke(std::string_view method, const Args& args) const;
    detail::CallOutcome InvokeGet(std::string_view field) const;
    std::string Describe(std::string_view member) const;

    NativeHandle m_object;
};

}  // namespace engine::host
