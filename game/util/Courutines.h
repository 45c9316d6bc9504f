#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace NorboExtension::Courutines {

// Ready-made frame routines. Each comes as a builder of the routine and as a form that starts it
// on a host at once and returns its handle. Absent callbacks are skipped.
class Extensions {
  public:
    using Callback = std::function<void()>;
    using Condition = std::function<bool()>;
    using LerpCallback = std::function<void(float)>;

    static engine::RoutineHandle Delay(engine::Behaviour* _component, float _time,
                                       Callback _callback = {});
    static engine::Routine DelayCounter(float _time, Callback _callback = {});

    static engine::RoutineHandle WaitForFrame(engine::Behaviour* _component, Callback _callback);
    static engine::Routine WaitForFrame(Callback _callback);

    static engine::RoutineHandle WaitForFrames(engine::Behaviour* _component, int frames,
                                               Callback _callback = {});
    static engine::Routine WaitForFrames(int frames, Callback _callback = {});

    // Waits while the condition holds, then calls back.
    static engine::RoutineHandle WaitUntil(engine::Behaviour* _component, Condition _condition,
                                           Callback _callback = {}, float _delay = 0);
    static engine::Routine WaitUntilCounter(Condition _condition, Callback _callback = {},
                                            float _delay = 0);

    // Repeats while the condition holds, then calls back.
    static engine::RoutineHandle RepeatUntil(engine::Behaviour* _component, Condition _condition,
                                             Callback _repeatAction, Callback _callback = {},
                                             float _delay = 0);
    static engine::Routine RepeatUntilCounter(Condition _condition, Callback _repeatAction,
                                              Callback _callback = {}, float _delay = 0);
    static engine::RoutineHandle RepeatForever(engine::Behaviour* _component,
                                               Callback _repeatAction, float _delay = 0);

    // Calls _lerp with the elapsed share of _time, once a frame, then calls back.
    static engine::RoutineHandle Lerp(engine::Behaviour* _component, float _time,
                                      LerpCallback _lerp, Callback _callback = {});
    static engine::Routine LerpCourutine(float _time, LerpCallback _lerp, Callback _callback = {});
};

}  // namespace NorboExtension::Courutines
