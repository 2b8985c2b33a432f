#pragma once
// A handle to a host class by name, as the games hold one. The class is
// looked up at each use until it is found (it may be registered after the
// handle was made) and kept while the registry does not change. Every
// failure is logged and gives an empty result: a class that is not
// registered, a method it does not have, a result of another type, an
// exception of the native side.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/host/CallGuard.h"
#include "engine/host/NativeClass.h"
#include "engine/host/Value.h"

namespace engine::host {

class ClassRef {
public:
    ClassRef() = default;
    explicit ClassRef(std::string className) : m_className(std::move(className)) {}

    const std::string& ClassName() const { return m_className; }
    // The class, or null while none is registered under the name (not logged).
    std::shared_ptr<NativeClass> Resolve() const;
    bool IsAvailable() const { return Resolve() != nullptr; }

    // The raw answer of a static method; nothing (logged) when the class or
    // the method is missing.
    std::optional<Value> CallStaticValue(std::string_view method, const Args& args) const;

    template <class T, class... A>
    std::optional<T> CallStatic(std::string_view method, A&&... args) const {
        return detail::TypedResult<T>(InvokeStatic(method, Args{Value(std::forward<A>(args))...}), Describe(method));
    }

    // Calls a static method for its effect; false (logged) when the call did
    // not happen. Whatever the method answers is ignored.
    template <class... A>
    bool CallStaticVoid(std::string_view method, A&&... args) const {
        return detail::EffectResult(InvokeStatic(method, Args{Value(std::forward<A>(args))...}), Describe(method));
    }

    template <class T>
    std::optional<T> GetStatic(std::string_view field) const {
        return detail::TypedResult<T>(InvokeGetStatic(field), Describe(field));
    }

    // A new object of the class; null (logged) when the class is missing or
    // has no constructor for the arguments.
    template <class... A>
    NativeHandle New(A&&... args) const {
        return NewObject(Args{Value(std::forward<A>(args))...});
    }
    NativeHandle NewObject(const Args& args) const;

private:
    detail::CallOutcome InvokeStatic(std::string_view method, const Args& args) const;
    detail::CallOutcome InvokeGetStatic(std::string_view field) const;
    std::string Describe(std::string_view member) const { return m_className + "." + std::string(member); }

    std::string m_className;
    mutable std::shared_ptr<NativeClass> m_class;
    mutable std::uint64_t m_generation = 0;
};

}  // namespace engine::host
