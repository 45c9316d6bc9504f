#pragma once

namespace engine {

// The order in which subsystems take their turn within each phase of the frame. It is fixed
// here, not by which subsystem happened to be used first, so a run does not depend on the order
// its scenes touch them. A subsystem names its place with `static constexpr SubsystemOrder
// kOrder`; one that names none (the game's own, a test's) comes last, in the order of first use.
enum class SubsystemOrder {
    Resources,
    Physics,
    Interface,
    Tweens,
    Social,
    Analytics,
    Haptics,
    Automation,
    SavedData,
    Game,
};

// An engine service that takes part in the frame at fixed points (physics, tweens, the UI event
// system, rendering, saved data).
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
