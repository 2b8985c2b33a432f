/*
 * A suspension is recorded here as data: an await_suspend fills the RoutineState its promise
 * points to with a kind of wait and what ends it, then gives up control. The runtime's frame loop
 * reads that record, clears it and resumes the coroutine. StartRoutine must therefore link promise
 * and state before the first resume. However a started routine ends, FinishRoutine destroys its
 * frame.
 */
#include "engine/runtime/Routine.h"

#include <exception>

#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"

namespace engine {

namespace detail {

Routine RoutinePromise::get_return_object() {
    return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

void RoutinePromise::unhandled_exception() {
    try {
        // Rethrows the exception in flight only to learn its type. Nothing leaves this function,
        // so the routine reaches its final suspension and ends like one that returned.
        throw;
    } catch (const std::exception& e) {
        Log::Exception(std::string("Routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Exception("Routine ended by an unknown exception");
    }
}

void SetWait(RoutineState* state, WaitKind kind) {
    state->wait = kind;
    state->frameSet = Time::frameCount();
}

void FinishRoutine(RoutineState& state) {
    state.done = true;
    state.predicate = nullptr;
    state.operation.reset();
    state.other.reset();
    if (state.handle) {
        // The state is marked done and its handle emptied before the frame goes, since destroy()
        // runs the destructors of the routine's locals, which may come back here through Stop.
        std::coroutine_handle<> h = std::exchange(state.handle, {});
        h.destroy();
    }
}

}  // namespace detail

bool RoutineHandle::IsRunning() const { return m_state && !m_state->done && !m_state->stopped; }

void RoutineHandle::Stop() {
    if (!m_state || m_state->done) return;
    m_state->stopped = true;
    // A frame can't be destroyed while it is executing; Resume finishes it once control returns.
    if (!m_state->running) detail::FinishRoutine(*m_state);
}

Routine::NestedAwaiter Routine::operator co_await() && { return NestedAwaiter{std::move(*this), {}}; }

bool Routine::NestedAwaiter::await_suspend(std::coroutine_handle<detail::RoutinePromise> h) {
    detail::RoutineState* self = h.promise().state;
    child = Runtime::Current().StartRoutine(*self->host, std::move(routine));
    if (!child.IsRunning()) return false;  // ended inside its first segment: go on at once
    self->other = child.State();
    detail::SetWait(self, detail::WaitKind::Routine);
    return true;
}

void WaitForSeconds::await_suspend(std::coroutine_handle<detail::RoutinePromise> h) const {
    detail::RoutineState* state = h.promise().state;
    detail::SetWait(state, detail::WaitKind::Seconds);
    // At scaled time 2.0, a wait of 0.5 is over from 2.5 on.
    state->until = Time::timeAsDouble() + seconds;
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<detail::RoutinePromise> h) const {
    detail::RoutineState* state = h.promise().state;
    detail::SetWait(state, detail::WaitKind::RealSeconds);
    state->until = Time::clock().RealtimeSinceStartup() + seconds;
}

void WaitUntil::await_suspend(std::coroutine_handle<detail::RoutinePromise> h) {
    detail::RoutineState* state = h.promise().state;
    detail::SetWait(state, detail::WaitKind::Until);
    state->predicate = std::move(condition);
}

void WaitWhile::await_suspend(std::coroutine_handle<detail::RoutinePromise> h) {
    detail::RoutineState* state = h.promise().state;
    detail::SetWait(state, detail::WaitKind::Until);
    state->predicate = [c = std::move(condition)] { return !c(); };
}

void WaitFor::await_suspend(std::coroutine_handle<detail::RoutinePromise> h) {
    detail::RoutineState* state = h.promise().state;
    detail::SetWait(state, detail::WaitKind::Operation);
    state->operation = std::move(operation);
}

}  // namespace engine
