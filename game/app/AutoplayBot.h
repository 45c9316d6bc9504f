#pragma once

#include <optional>
#include <vector>

#include "engine/core/FrameSubsystem.h"
#include "engine/core/Vector3.h"
#include "engine/ui/UIState.h"

namespace engine {
class Engine;
}

namespace CleanProject {
class PlayerControllerBase;
}

namespace hopbrawl {

// The built-in player: it plays the user's side through the same pointer a person uses. Off the
// arena it presses what can be pressed to go on (the chest first when one is offered, then
// claim, restart or play; never the daily reward). In play it dashes back toward the middle
// when falling near an edge, fires the special when it is charged and the opponent is close,
// and dashes at the opponent when it is in reach. It decides after each frame what the pointer
// does in the next one, from what a player sees: the fighters' places and motion and the
// buttons on screen. It draws no random numbers, so a seeded run stays reproducible.
class AutoplayBot final : public engine::FrameSubsystem {
  public:
    // Horizontal distance at which a dash reaches the opponent: the dash carries about 5.9
    // units and the bodies touch 2.6 apart.
    static constexpr float kReach = 8;
    // Past this distance from the middle, a fall is a fall off the arena.
    static constexpr float kEdge = 13;
    static constexpr float kSpecialReach = 7;
    // The quickest a player taps again; the fighter's own dash rate is 0.3 s.
    static constexpr double kTapInterval = 0.3;

    static AutoplayBot& Of(engine::Engine& engine);

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);

    void EndOfFrame() override;

  private:
    // The button to press now, in order of preference, if any is on screen and usable.
    static std::optional<engine::Vector2> ButtonToPress(
        const std::vector<engine::ui::VisibleButton>& shown);
    std::optional<engine::Vector2> TapToPlay(const std::vector<engine::ui::VisibleButton>& shown);
    void Press(engine::Vector2 at);

    bool enabled_ = false;
    // A press waits for its release in the next frame.
    std::optional<engine::Vector2> held_;
    double lastTap_ = -1e9;
    std::vector<engine::ui::VisibleButton> shown_;
    // Kept from look to look, so that a look does not search the scene.
    engine::Ref<CleanProject::PlayerControllerBase> players_;
};

}  // namespace hopbrawl
