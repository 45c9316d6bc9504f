#pragma once

namespace engine {

// An engine service that takes part in the frame at fixed points (physics, tweens, the UI event
// system, rendering, saved data). Hooks run in the order the subsystems were added.
class FrameSubsystem {
  public:
    virtual ~FrameSubsystem() = default;

    // After every behaviour's FixedUpdate, once per fixed step.
    virtual void FixedStep(double /*fixedDeltaTime*/) {}
    // Before Update: pointer handling of the interface.
    virtual void BeforeUpdate() {}
    // After Update: tweens.
    virtual void AfterUpdate(double /*deltaTime*/) {}
    virtual void Render() {}
    // The last step of the frame: committing saved data.
    virtual void EndOfFrame() {}
    // An orderly quit, after the behaviours' quit callbacks.
    virtual void OnQuit() {}
};

}  // namespace engine
