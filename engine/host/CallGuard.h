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

}  // namespace engine::host::detail
