/*
 * Ties a coroutine to its shared state: a wait records what it needs there, and handles read or
 * flag it through weak pointers.
 */
#include "engine/core/Routine.h"

#include "engine/core/Engine.h"

namespace engine {

RoutineState::~RoutineState() {
    if (handle) handle.destroy();
}

bool RoutineHandle::IsRunning() const {
    auto state = state_.lock();
    return state && !state->finished && !state->stopped;
}

void RoutineHandle::Stop() const {
    // Sets a flag only; the coroutine frame stays until its owners let go.
    if (auto state = state_.lock()) state->stopped = true;
}

namespace detail {
template <WaitKind Kind>
void WaitAwaiter<Kind>::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    auto state = h.promise().state.lock();
    if (!state) return;
    const TimeState& time = Engine::Current().time();
    state->wait = Kind;
    // The scheduler compares these with the clock later to decide when the wait is over.
    state->waitFrame = time.frameCount;
    state->waitStart = time.time;
    state->waitSeconds = seconds;
    state->until = std::move(until);
}

// The template body is visible only here, so each wait kind needs its instantiation or fails to
// link.
template struct WaitAwaiter<WaitKind::NextFrame>;
template struct WaitAwaiter<WaitKind::EndOfFrame>;
template struct WaitAwaiter<WaitKind::Seconds>;
template struct WaitAwaiter<WaitKind::Until>;
}  // namespace detail

}  // namespace engine
