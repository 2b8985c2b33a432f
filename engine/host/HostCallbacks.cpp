/*
 * Holds host answers back until the input phase of a later frame. Post ties each callback to the
 * current runtime through a marker, and the first post in a runtime installs the frame system that
 * calls DeliverPending. Once that system is destroyed the marker expires, and its callbacks are
 * discarded at the next delivery. The shared state has no lock, so all calls must come from one
 * thread.
 */
#include "engine/host/HostCallbacks.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"

namespace engine::host {
namespace {

// Lives exactly as long as the frame system installed in one runtime: the
// runtime owns the system, the system owns the marker.
struct RuntimeMarker {
    // Only compared with other addresses, never dereferenced.
    Runtime* runtime = nullptr;
};

struct PendingCallback {
    // Weak, so that a waiting callback does not keep the marker of an ended runtime alive.
    std::weak_ptr<RuntimeMarker> runtime;
    std::function<void()> callback;
};

struct CallbackState {
    std::vector<std::weak_ptr<RuntimeMarker>> installed;
    std::vector<PendingCallback> pending;
};

CallbackState& State() {
    static CallbackState state;
    return state;
}

std::shared_ptr<RuntimeMarker> MarkerFor(Runtime& runtime) {
    CallbackState& state = State();
    // Keeps the list from growing with each runtime; the lock below would pass over expired
    // entries anyway.
    std::erase_if(state.installed, [](const std::weak_ptr<RuntimeMarker>& weak) { return weak.expired(); });
    for (const auto& weak : state.installed) {
        if (auto marker = weak.lock(); marker && marker->runtime == &runtime) return marker;
    }
    auto marker = std::make_shared<RuntimeMarker>(RuntimeMarker{&runtime});
    // The lambda never uses the marker, but its capture is what owns it. Without it the marker
    // would expire as soon as Post returned, and the answer would be dropped.
    runtime.AddSystem(FramePhase::Input, [marker] { HostCallbacks::DeliverPending(); });
    state.installed.push_back(marker);
    return marker;
}

}  // namespace

void HostCallbacks::Post(std::function<void()> callback) {
    if (!callback) return;
    Runtime* runtime = Runtime::CurrentOrNull();
    if (!runtime) {
        Log::Warning("HostCallbacks: no runtime is running; a host answer is dropped");
        return;
    }
    State().pending.push_back(PendingCallback{MarkerFor(*runtime), std::move(callback)});
}

// Still counts callbacks of ended runtimes until a delivery discards them.
std::size_t HostCallbacks::PendingCount() { return State().pending.size(); }

void HostCallbacks::DeliverPending() {
    CallbackState& state = State();
    if (state.pending.empty()) return;
    std::vector<PendingCallback> due;
    // Taking the whole list first lets callbacks post again without disturbing the loop or being
    // run in the same pass.
    due.swap(state.pending);
    Runtime* runtime = Runtime::CurrentOrNull();
    for (PendingCallback& entry : due) {
        auto marker = entry.runtime.lock();
        if (!marker) continue;  // its runtime is gone
        if (marker->runtime != runtime) {
            state.pending.push_back(std::move(entry));  // waits for its own runtime
            continue;
        }
        try {
            entry.callback();
        } catch (const std::exception& error) {
            Log::Exception(std::string("HostCallbacks: a host answer failed: ") + error.what());
        } catch (...) {
            Log::Exception("HostCallbacks: a host answer failed");
        }
    }
}

// Leaves the installed markers alone, so a live runtime does not get a second frame system.
void HostCallbacks::ClearForTesting() { State().pending.clear(); }

}  // namespace engine::host
