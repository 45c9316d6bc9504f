#pragma once

#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine {

class Behaviour;
class GameObject;

// The started frame routines of a run, resumed when what they wait for is due.
class RoutineScheduler {
  public:
    explicit RoutineScheduler(const TimeState& time) : time_(time) {}

    // Runs the routine's first step at once; refused (with a warning) on an inactive host.
    RoutineHandle Start(Behaviour* host, Routine routine);
    void StopHostedBy(const Behaviour* host);
    // Their object went inactive: they end silently.
    void StopHostedOn(const GameObject* object);
    // Their host is going: they end and forget it.
    void ForgetHost(const Behaviour* host);
    void ForgetHostsOn(const GameObject* object);
    // Routines started during the pass wait for the next one.
    void Resume(bool endOfFrame);
    void Clear() { routines_.clear(); }

  private:
    bool IsDue(const RoutineState& state, bool endOfFrame) const;
    // Runs a routine to its next wait; a failure is logged and ends it.
    static void Step(RoutineState& state);

    const TimeState& time_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
};

}  // namespace engine
