#pragma once

#include "engine/core/Object.h"
#include "game/ui/ResultPanel.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace CleanProject {

// The lost level's panel: a restart of the same level number after the countdown. Nothing is
// credited on a loss.
class LoosePanel : public ResultPanel {
  public:
    // Set by the scene.
    engine::Ref<engine::Button> _btnRestart;
    engine::Ref<engine::Button> _btnResume;
    engine::Ref<engine::Image> _timer;

    // The end of a rewarded video for the resume offer. Nothing requests one yet.
    void RewardedResumeCallback(bool isFinished);

  protected:
    void OnInit() override;
    void OnShow() override;
    void OnHide() override;

  private:
    void Restart();
};

}  // namespace CleanProject
