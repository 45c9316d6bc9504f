#pragma once

#include "game/core/ControllerBase.h"

namespace CleanProject {

// Owns the time scale: drops it to near standstill when a fighter falls and ramps it back
// over real time. The physics step follows the scale, so the number of steps per real second
// stays the same while time is slowed.
class TimeControllerBase : public ControllerBase {
  public:
    float _defaultTimeScale = 1;
    float _slowdownTime = 3;
    float slowdownTimer = 0;

    void OnSubscribeEvents() override;
    void OnUnsubscribeEvents() override;
    void OnTick(float dt) override;

    void Slowmotion(float length);
    void DoSlowmotion(float slowdownFactor);
    void GameStart();

  private:
    static constexpr float kPhysicsStepAtNormalSpeed = 0.02f;
};

}  // namespace CleanProject
