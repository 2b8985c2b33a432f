#pragma once
// Routines: C++20 coroutines hosted by a component and resumed by the
// runtime. Starting one runs its first segment at once, inside the start
// call; each co_await hands control back until its wait is over:
//
//   engine::Routine Blink(Light* light) {
//       for (;;) {
//           light->Toggle();
//           co_await engine::WaitForSeconds(0.5f);
//       }
//   }
//   component->StartRoutine(Blink(light));
//
// A routine dies with its host: when the host is destroyed or its object
// deactivated, the routine's frame is destroyed at its suspension point.

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

#include "engine/runtime/Object.h"

namespace engine {

class Component;
class Routine;

// Something a routine can wait for (a scene load, an HTTP request...).
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool IsDone() const = 0;
    virtual float Progress() const { return IsDone() ? 1.0f : 0.0f; }
};

namespace detail {

enum class WaitKind { None, NextFrame, Seconds, RealSeconds, Until, EndOfFrame, Operation, Routine };

struct RoutineState {
    std::coroutine_handle<> handle;
    Component* host = nullptr;
    std::shared_ptr<LifeToken> hostLife;
    WaitKind wait = WaitKind::None;
    std::int64_t frameSet = 0;
    double until = 0;
    std::function<bool()> predicate;
    std::shared_ptr<const AsyncOperation> operation;
    std::shared_ptr<RoutineState> other;
    bool done = false;
    bool stopped = false;
    bool running = false;
};

struct RoutinePromise {
    RoutineState* state = nullptr;
    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
};

// Sets the current routine's wait; used by the awaitables below.
void SetWait(RoutineState* state, WaitKind kind);
// Marks the routine ended and destroys its frame.
void FinishRoutine(RoutineState& state);

}  // namespace detail

// The coroutine type of a routine. Owns the coroutine frame until it is
// handed to StartRoutine.
class Routine {
public:
    using promise_type = detail::RoutinePromise;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : m_handle(handle) {}
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(m_handle, {}); }
    explicit operator bool() const { return static_cast<bool>(m_handle); }

    // co_await routine: starts it on the same host and waits until it ends.
    struct NestedAwaiter;
    NestedAwaiter operator co_await() &&;

private:
    void Reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

// A handle to a running routine; empty once it ends.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineState> state) : m_state(std::move(state)) {}
    bool IsRunning() const;
    // Stops the routine; its frame is destroyed at once unless it is running
    // right now, then as soon as it suspends.
    void Stop();
    explicit operator bool() const { return IsRunning(); }
    const std::shared_ptr<detail::RoutineState>& State() const { return m_state; }
    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) { return a.m_state == b.m_state; }

    // co_await handle: waits until the routine ends (at once when it has).
    bool await_ready() const { return !IsRunning(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        detail::RoutineState* self = h.promise().state;
        self->other = m_state;
        detail::SetWait(self, detail::WaitKind::Routine);
    }
    void await_resume() const {}

private:
    std::shared_ptr<detail::RoutineState> m_state;
};

struct Routine::NestedAwaiter {
    Routine routine;
    RoutineHandle child;
    bool await_ready() const { return false; }
    bool await_suspend(std::coroutine_handle<detail::RoutinePromise> h);
    void await_resume() const {}
};

// Resumes in the next frame.
struct NextFrame {
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<detail::RoutinePromise> h) const {
        detail::SetWait(h.promise().state, detail::WaitKind::NextFrame);
    }
    void await_resume() const {}
};

// Resumes in the first frame at least `seconds` of scaled time later.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<detail::RoutinePromise> h) const;
    void await_resume() const {}
};

// The same in unscaled real time.
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<detail::RoutinePromise> h) const;
    void await_resume() const {}
};

// Resumes in the first later frame in which the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<detail::RoutinePromise> h);
    void await_resume() const {}
};

struct WaitWhile {
    std::function<bool()> condition;
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<detail::RoutinePromise> h);
    void await_resume() const {}
};

// Resumes at the end of this frame, after drawing.
struct WaitForEndOfFrame {
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<detail::RoutinePromise> h) const {
        detail::SetWait(h.promise().state, detail::WaitKind::EndOfFrame);
    }
    void await_resume() const {}
};

// Resumes in the first later frame in which the operation is done.
struct WaitFor {
    std::shared_ptr<const AsyncOperation> operation;
    explicit WaitFor(std::shared_ptr<const AsyncOperation> op) : operation(std::move(op)) {}
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<detail::RoutinePromise> h);
    void await_resume() const {}
};

// co_await operation: the same as WaitFor.
template <class T>
    requires std::is_base_of_v<AsyncOperation, T>
WaitFor operator co_await(std::shared_ptr<T> operation) {
    return WaitFor(std::move(operation));
}

}  // namespace engine
