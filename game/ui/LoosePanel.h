#pragma once

#include "engine/core/Object.h"
#include "game/ui/Countdown.h"
#include "game/ui/UIPanel.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace CleanProject {

// The lost level's panel: a restart of the same level number after the countdown. Nothing is
// credited on a loss.
class LoosePanel : public UIPanel {
  public:
    // Set by the scene.
    engine::Ref<engine::CanvasGroup> _mainCG;
    engine::Ref<engine::Text> _txtTimer;
    engine::Ref<engine::Button> _btnRestart;
    engine::Ref<engine::Button> _btnResume;
    engine::Ref<engine::Image> _timer;

    // The end of a rewarded video for the resume offer. Nothing requests one yet.
    void RewardedResumeCallback(bool isFinished);

    int seconds() const { return _seconds; }

  protected:
    void OnInit() override;
    void OnShow() override;
    void OnHide() override;

  private:
    void Restart();
    void HandOver();

    int _seconds = Countdown::kStart;
};

}  // namespace CleanProject
