/*
 * Turns a class name into calls on the registered class. Each use goes through Resolve, which
 * caches the class together with the registry generation it was found in, and the two Invoke
 * methods then run the call inside GuardedCall. NewObject does its own catching, since it returns
 * a handle and not a call outcome.
 */
#include "engine/host/ClassRef.h"

#include <exception>

#include "engine/host/CallGuard.h"
#include "engine/host/HostRegistry.h"
#include "engine/log/Log.h"

namespace engine::host {

std::shared_ptr<NativeClass> ClassRef::Resolve() const {
    std::uint64_t generation = HostRegistry::Generation();
    // Only a found class is served from the cache; after a failed lookup m_class is null, so the
    // next use searches again.
    if (m_class && m_generation == generation) return m_class;
    m_class = HostRegistry::FindClass(m_className);
    m_generation = generation;
    return m_class;
}

detail::CallOutcome ClassRef::InvokeStatic(std::string_view method, const Args& args) const {
    auto nativeClass = Resolve();
    if (!nativeClass) {
        Log::Error("Host: class " + m_className + " not found (calling " + std::string(method) + ")");
        return {};
    }
    return detail::GuardedCall(Describe(method), [&] { return nativeClass->CallStatic(method, args); });
}

detail::CallOutcome ClassRef::InvokeGetStatic(std::string_view field) const {
    auto nativeClass = Resolve();
    if (!nativeClass) {
        Log::Error("Host: class " + m_className + " not found (reading " + std::string(field) + ")");
        return {};
    }
    return detail::GuardedCall(Describe(field), [&] { return nativeClass->GetStatic(field); });
}

std::optional<Value> ClassRef::CallStaticValue(std::string_view method, const Args& args) const {
    detail::CallOutcome outcome = InvokeStatic(method, args);
    if (!outcome.ok) return std::nullopt;
    // The call went through but gave no value, which means the class has no such method; a none
    // Value would count as an answer.
    if (!outcome.value) detail::LogMissing(Describe(method));
    return outcome.value;
}

NativeHandle ClassRef::NewObject(const Args& args) const {
    auto nativeClass = Resolve();
    if (!nativeClass) {
        Log::Error("Host: class " + m_className + " not found (making an object)");
        return nullptr;
    }
    NativeHandle made;
    try {
        made = nativeClass->New(args);
    } catch (const std::exception& error) {
        Log::Error("Host: new " + m_className + " failed: " + error.what());
        return nullptr;
    } catch (...) {
        Log::Error("Host: new " + m_className + " failed");
        return nullptr;
    }
    // Null without an exception is how a class refuses the arguments.
    if (!made) Log::Error("Host: class " + m_className + " has no constructor for " + ToString(args));
    return made;
}

}  // namespace engine::host
