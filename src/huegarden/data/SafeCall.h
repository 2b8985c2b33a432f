#pragma once
// Calls a caller's callback so that no exception of it crosses the frame:
// a failure is logged with who called and what for, and the caller's own
// work goes on.

#include <exception>
#include <string>
#include <utility>

#include "engine/log/Log.h"

namespace huegarden {

template <class F, class... A>
void SafeCall(const char* owner, const char* what, const F& callback, A&&... args) {
    if (!callback) return;
    try {
        callback(std::forward<A>(args)...);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(owner) + ": the callback of " + what + " failed: " + e.what());
    } catch (...) {
        engine::Log::Error(std::string(owner) + ": the callback of " + what + " failed");
    }
}

}  // namespace huegarden
