#pragma once
// The desktop stand-ins answer the way a phone's plug-ins do: on the main
// thread, in a later frame, never inside the call that asked. A stand-in
// posts its answer here; it runs in the input phase of the next frame of
// the runtime that was current when it was posted. Answers posted for a
// runtime that has ended are dropped.

#include <cstddef>
#include <functional>

namespace engine::host {

class HostCallbacks {
public:
    // Queues the callback for the next frame of the current runtime. Without
    // a current runtime it is dropped (logged): there is no frame to run it.
    static void Post(std::function<void()> callback);
    // Callbacks waiting for their frame.
    static std::size_t PendingCount();
    // Runs the callbacks posted before this call (the frame system does it);
    // callbacks they post wait for the next frame. A failing callback is
    // logged and the others still run.
    static void DeliverPending();
    static void ClearForTesting();
};

}  // namespace engine::host
