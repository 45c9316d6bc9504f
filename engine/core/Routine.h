#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>

#include "engine/core/Function.h"
#include "engine/core/Recycler.h"

namespace engine {

class Behaviour;

// What a suspended routine waits for.
enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, Until };

struct RoutineState {
    std::coroutine_handle<> handle;
    Behaviour* host = nullptr;
    WaitKind wait = WaitKind::None;
    std::int64_t waitFrame = 0;  // the frame in which the wait began
    double waitStart = 0;        // game time at which a seconds wait began
    double waitSeconds = 0;
    Function<bool()> until;
    std::exception_ptr failure;
    bool running = false;  // inside a resume
    bool finished = false;
    bool stopped = false;

    // Destroys the coroutine frame with the state: a routine ends with its last owner.
    ~RoutineState();
};

// A frame routine: a coroutine that suspends on the waits below and is stepped by the engine.
// It does nothing until started on a host with Behaviour::StartCoroutine.
class Routine {
  public:
    struct promise_type {
        std::weak_ptr<RoutineState> state;  // weak: the state owns the frame, not the reverse

        // Frames of routines that end are reused by the next ones of their size.
        static void* operator new(std::size_t bytes) { return recycler::Take(bytes); }
        static void operator delete(void* frame, std::size_t bytes) noexcept {
            recycler::Give(frame, bytes);
        }

        Routine get_return_object() {
            auto shared = MakeRecycled<RoutineState>();
            shared->handle = std::coroutine_handle<promise_type>::from_promise(*this);
            state = shared;
            return Routine(std::move(shared));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            if (auto s = state.lock()) s->finished = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() {
            if (auto s = state.lock()) s->failure = std::current_exception();
        }
    };

    Routine() = default;
    Routine(Routine&&) noexcept = default;
    Routine& operator=(Routine&&) noexcept = default;

    explicit operator bool() const { return state_ != nullptr; }

  private:
    friend class RoutineScheduler;
    explicit Routine(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
    std::shared_ptr<RoutineState> state_;  // owned until started
};

// Stops a started routine; empty when the start was refused.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}

    bool IsValid() const { return !state_.expired(); }
    bool IsRunning() const;
    // A stopped routine never resumes. Stopping a routine from inside itself ends it at its
    // next wait.
    void Stop() const;
    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) {
        return !a.state_.owner_before(b.state_) && !b.state_.owner_before(a.state_);
    }

  private:
    std::weak_ptr<RoutineState> state_;
};

namespace detail {
template <WaitKind Kind>
struct WaitAwaiter {
    double seconds = 0;
    Function<bool()> until;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};
}  // namespace detail

// The four waits: co_await NextFrame(); co_await EndOfFrame(); co_await Seconds(1.5);
// co_await Until([] { return ready; }).
inline detail::WaitAwaiter<WaitKind::NextFrame> NextFrame() {
    return {};
}
inline detail::WaitAwaiter<WaitKind::EndOfFrame> EndOfFrame() {
    return {};
}
inline detail::WaitAwaiter<WaitKind::Seconds> Seconds(double s) {
    return {s, {}};
}
inline detail::WaitAwaiter<WaitKind::Until> Until(Function<bool()> predicate) {
    return {0, std::move(predicate)};
}

}  // namespace engine
