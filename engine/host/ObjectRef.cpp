/*
 * Forwards calls and field reads to a native object that may be null. Invoke and InvokeGet log a
 * null object and return a default outcome, and otherwise pass the access to GuardedCall with a
 * label for the logs.
 */
#include "engine/host/ObjectRef.h"

#include "engine/log/Log.h"

namespace engine::host {

// Gives "class.member", and also works without an object, as in "null object.GoRate".
std::string ObjectRef::Describe(std::string_view member) const {
    return (m_object ? m_object->ClassName() : std::string("null object")) + "." + std::string(member);
}

detail::CallOutcome ObjectRef::Invoke(std::string_view method, const Args& args) const {
    if (!m_object) {
        Log::Error("Host: calling " + std::string(method) + " on a null object");
        return {};
    }
    return detail::GuardedCall(Describe(method), [&] { return m_object->Call(method, args); });
}

detail::CallOutcome ObjectRef::InvokeGet(std::string_view field) const {
    if (!m_object) {
        Log::Error("Host: reading " + std::string(field) + " of a null object");
        return {};
    }
    return detail::GuardedCall(Describe(field), [&] { return m_object->Get(field); });
}

std::optional<Value> ObjectRef::CallValue(std::string_view method, const Args& args) const {
    detail::CallOutcome outcome = Invoke(method, args);
    if (!outcome.ok) return std::nullopt;
    // Reached only by an outcome that is ok but has no value; one that is not ok has returned
    // above and is not logged as missing too.
    if (!outcome.value) detail::LogMissing(Describe(method));
    return outcome.value;
}

}  // namespace engine::host
