/*
 * Builds small coroutines that wait, repeat or report progress and then call back. The forms that
 * take a host build the routine and pass it through StartOn, which starts it and returns the
 * handle for stopping it. Callbacks and conditions are taken by value and moved along, so each
 * coroutine owns what it calls after it has been suspended; a reference could dangle by then.
 */
#include "game/util/Courutines.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace NorboExtension::Courutines {
namespace {

// Calling an empty std::function throws, so absent callbacks are filtered here.
void Call(const Extensions::Callback& callback) {
    if (callback) callback();
}

// Without a host nothing is started: the error is logged and the caller gets an empty handle.
engine::RoutineHandle StartOn(engine::Behaviour* host, engine::Routine routine) {
    if (!host) {
        engine::Debug::LogError("a frame routine needs a host to run on");
        return {};
    }
    return host->StartCoroutine(std::move(routine));
}

}  // namespace

engine::RoutineHandle Extensions::Delay(engine::Behaviour* _component, float _time,
                                        Callback _callback) {
    return StartOn(_component, DelayCounter(_time, std::move(_callback)));
}

engine::Routine Extensions::DelayCounter(float _time, Callback _callback) {
    co_await engine::Seconds(_time);
    Call(_callback);
}

engine::RoutineHandle Extensions::WaitForFrame(engine::Behaviour* _component, Callback _callback) {
    return StartOn(_component, WaitForFrame(std::move(_callback)));
}

engine::Routine Extensions::WaitForFrame(Callback _callback) {
    co_await engine::EndOfFrame();
    Call(_callback);
}

engine::RoutineHandle Extensions::WaitForFrames(engine::Behaviour* _component, int frames,
                                                Callback _callback) {
    return StartOn(_component, WaitForFrames(frames, std::move(_callback)));
}

engine::Routine Extensions::WaitForFrames(int frames, Callback _callback) {
    // With frames at zero or below the loop is skipped and the callback runs without any wait.
    for (int i = 0; i < frames; ++i)
        co_await engine::EndOfFrame();
    Call(_callback);
}

engine::RoutineHandle Extensions::WaitUntil(engine::Behaviour* _component, Condition _condition,
                                            Callback _callback, float _delay) {
    return StartOn(_component,
                   WaitUntilCounter(std::move(_condition), std::move(_callback), _delay));
}

engine::Routine Extensions::WaitUntilCounter(Condition _condition, Callback _callback,
                                             float _delay) {
    if (!_condition) {
        engine::Debug::LogError(
            "WaitUntil needs a condition; the routine ends without its callback");
        co_return;
    }
    // Tested before the first wait, so a condition that is false at the start calls back with no
    // delay. With a _delay of 0.5, a condition that turns false at 0.6 s is noticed only at about
    // 1 s.
    while (_condition()) {
        if (_delay <= 0) {
            // Each pass must suspend somewhere; otherwise a condition that stays true would hold
            // the frame forever.
            co_await engine::NextFrame();
        } else {
            co_await engine::Seconds(_delay);
        }
    }
    Call(_callback);
}

engine::RoutineHandle Extensions::RepeatUntil(engine::Behaviour* _component, Condition _condition,
                                              Callback _repeatAction, Callback _callback,
                                              float _delay) {
    return StartOn(_component, RepeatUntilCounter(std::move(_condition), std::move(_repeatAction),
                                                  std::move(_callback), _delay));
}

engine::Routine Extensions::RepeatUntilCounter(Condition _condition, Callback _repeatAction,
                                               Callback _callback, float _delay) {
    if (!_condition) {
        engine::Debug::LogError(
            "RepeatUntil needs a condition; the routine ends without its callback");
        co_return;
    }
    while (_condition()) {
        // The action comes before the wait, so the first run is immediate. A condition that holds
        // for two tests and then fails gives two runs, and the callback follows the second wait.
        Call(_repeatAction);
        if (_delay <= 0) {
            co_await engine::NextFrame();
        } else {
            co_await engine::Seconds(_delay);
        }
    }
    Call(_callback);
}

engine::RoutineHandle Extensions::RepeatForever(engine::Behaviour* _component,
                                                Callback _repeatAction, float _delay) {
    // The condition never fails, so no final callback is passed; the loop lasts until the routine
    // is stopped from outside.
    return StartOn(_component,
                   RepeatUntilCounter([] { return true; }, std::move(_repeatAction), {}, _delay));
}

engine::RoutineHandle Extensions::Lerp(engine::Behaviour* _component, float _time,
                                       LerpCallback _lerp, Callback _callback) {
    return StartOn(_component, LerpCourutine(_time, std::move(_lerp), std::move(_callback)));
}

engine::Routine Extensions::LerpCourutine(float _time, LerpCallback _lerp, Callback _callback) {
    if (!_lerp) {
        engine::Debug::LogError(
            "Lerp needs a progress callback; the routine ends without its callback");
        co_return;
    }
    float timer = 0;
    // A _time of zero or less skips the loop, so _lerp is not called, nothing is divided by zero
    // and the callback runs directly.
    while (timer < _time) {
        co_await engine::NextFrame();
        timer += static_cast<float>(engine::Time::deltaTime());
        // The share is never clamped, and time is added before the call: with _time 1 and frames
        // of 0.4 s, _lerp gets 0.4, 0.8 and 1.2.
        _lerp(timer / _time);
    }
    Call(_callback);
}

}  // namespace NorboExtension::Courutines
