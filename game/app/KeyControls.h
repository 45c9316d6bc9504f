#pragma once

#include <optional>

#include "engine/core/FrameSubsystem.h"
#include "engine/core/Vector3.h"

namespace engine {
class Engine;
}

namespace hopbrawl {

// The keyboard's and a game controller's way into the game, the same in a window and in a
// script (`key NAME`): Left or A and Right or D tap that half of the screen, exactly as a
// finger would (a press in the next frame, its release in the frame after); Space or Enter
// presses the Play, Claim or Restart button that is shown; Escape pauses live play and lifts
// the pause again. While the game is paused a window shows it.
class KeyControls final : public engine::FrameSubsystem {
  public:
    static KeyControls& Of(engine::Engine& engine);

    void BeforeUpdate() override;
    void Render() override;
    void EndOfFrame() override;

  private:
    void Tap(engine::Vector2 at);
    static std::optional<engine::Vector2> ShownConfirmButton();
    static void TogglePause();

    std::optional<engine::Vector2> pending_;
    std::optional<engine::Vector2> held_;
};

}  // namespace hopbrawl
