#pragma once
// The outcome of one call into the native side, and the guard that turns an
// exception thrown there into a logged failure instead of letting it cross
// the frame.

#include <exception>
#include <optional>
#include <string>

#include "engine/host/Value.h"
#include "engine/log/Log.h"

namespace engine::host::detail {

// ok is false when the target was missing or the call failed (already
// logged); value is empty when the method or field does not exist (not yet
// logged).
struct CallOutcome {
    bool ok = false;
    std::optional<Value> value;
};

template <class Body>
CallOutcome GuardedCall(const std::string& what, Body&& body) {
    try {
        return CallOutcome{true, body()};
    } catch (const std::exception& error) {
        Log::Error("Host: " + what + " failed: " + error.what());
    } catch (...) {
        Log::Error("Host: " + what + " failed");
    }
    return {};
}

// The typed answer of a call: nothing when it failed, the member is missing
// or the answer is of another type (each logged).
template <class T>
std::optional<T> TypedResult(const CallOutcome& outcome, std::string_view what) {
    if (!outcome.ok) return std::nullopt;
    return ResultAs<T>(outcome.value, what);
}

// Whether a call made for its effect happened (a missing member is logged).
inline bool EffectResult(const CallOutcome& outcome, std::string_view what) {
    if (!outcome.ok) return false;
    if (!outcome.value) {
        LogMissing(what);
        return false;
    }
    return true;
}

}  // namespace engine::host::detail
