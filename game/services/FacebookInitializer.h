#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace CleanProject {

// Brings the social service up at start-up and tells it of every app open: at the start, once
// its initialisation completes, and on every resume.
class FacebookInitializer : public engine::Behaviour {
  public:
    void Initialize();

  protected:
    void OnApplicationPause(bool paused) override;

  private:
    void FBInitCallback();
    const engine::Delegate<>& InitCompletion();

    // One completion for every request, so that requests made while one is in flight are
    // answered once, and none reaches this component after it is gone.
    engine::Delegate<> _initCompletion;
    engine::RoutineHandle _initRoutine;
};

}  // namespace CleanProject
