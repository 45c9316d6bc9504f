/*
 * Runs started coroutines from one wait to the next. Start takes ownership and makes the first
 * step; after that Resume steps those whose wait is due, in the order they were started. The stop
 * and forget methods only set flags, and Resume drops flagged or finished entries at the end of
 * its pass. A host must be forgotten before it is destroyed, because the list holds plain pointers
 * to it.
 */
#include "engine/core/RoutineScheduler.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TimeTolerance.h"

namespace engine {

RoutineHandle RoutineScheduler::Start(Behaviour* host, Routine routine) {
    if (!routine.state_) return {};
    if (!host || !host->alive() || !host->gameObject()->activeInHierarchy()) {
        Debug::LogWarningf(
            "Coroutine couldn't be started because the game object '{}' is inactive!",
            host ? host->name() : std::string("(none)"));
        return {};
    }
    std::shared_ptr<RoutineState> state = std::move(routine.state_);
    state->host = host;
    // Listed before its first step, so a stop call made during that step finds it.
    routines_.push_back(state);
    RoutineHandle handle(state);
    Step(*state);
    return handle;
}

void RoutineScheduler::Step(RoutineState& state) {
    // Cleared first, so that only a wait reached in this step counts.
    state.wait = WaitKind::None;
    state.running = true;
    state.handle.resume();
    state.running = false;
    if (!state.failure) return;
    try {
        std::rethrow_exception(state.failure);
    } catch (const std::exception& e) {
        // The host can be forgotten during the step, hence the null check.
        Debug::LogErrorf("frame routine on '{}' failed: {}", state.host ? state.host->name() : "",
                         e.what());
    }
    state.stopped = true;
}

bool RoutineScheduler::IsDue(const RoutineState& state, bool endOfFrame) const {
    // Frame numbers are not compared here, so an end-of-frame wait can finish in the frame it
    // began.
    if (endOfFrame) return state.wait == WaitKind::EndOfFrame;
    // A wait begun in frame 10 is due in frame 11 at the earliest, even for Seconds(0) or a
    // condition that already holds.
    if (time_.frameCount <= state.waitFrame) return false;
    switch (state.wait) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Seconds:
            return TimeIsUp(time_.time - state.waitStart, state.waitSeconds);
        case WaitKind::Until:
            return state.until && state.until();
        default:
            return false;
    }
}

void RoutineScheduler::StopHostedBy(const Behaviour* host) {
    // Erasing here would shift the list under a Resume whose routine made this call.
    for (auto& state : routines_) {
        if (state->host == host) state->stopped = true;
    }
}

void RoutineScheduler::StopHostedOn(const GameObject* object) {
    for (auto& state : routines_) {
        // A forgotten host is null but its entry stays until the next clean-up.
        if (state->host && state->host->gameObject() == object) state->stopped = true;
    }
}

void RoutineScheduler::ForgetHost(const Behaviour* host) {
    for (auto& state : routines_) {
        if (state->host == host) {
            state->stopped = true;
            state->host = nullptr;
        }
    }
}

// Reads each remaining host's object, so call it while those hosts still exist.
void RoutineScheduler::ForgetHostsOn(const GameObject* object) {
    for (auto& state : routines_) {
        if (state->host && state->host->gameObject() == object) {
            state->stopped = true;
            state->host = nullptr;
        }
    }
}

void RoutineScheduler::Resume(bool endOfFrame) {
    // The count is fixed up front, so routines added during the pass are left out.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, since a routine that starts another can make the vector reallocate.
        std::shared_ptr<RoutineState> state = routines_[i];
        if (!state->finished && !state->stopped && IsDue(*state, endOfFrame)) Step(*state);
    }
    std::erase_if(routines_,
                  [](const std::shared_ptr<RoutineState>& s) { return s->finished || s->stopped; });
}

}  // namespace engine
