#pragma once

#include "engine/core/Object.h"
#include "game/core/FinalResult.h"
#include "game/ui/UIScreen.h"

namespace CleanProject {

class LoosePanel;
class WinPanel;

// Shown at once when a level ends; its win or lose panel follows two seconds later.
class ResultScreen : public UIScreen {
  public:
    ResultScreen() : UIScreen(ContentExit::Later, SwitchFollow::AtNextShow) {}

    // Set by the scene.
    engine::Ref<WinPanel> _winPanel;
    engine::Ref<LoosePanel> _loosePanel;

    static constexpr float kPanelDelay = 2;

  protected:
    void OnInit() override;
    void OnShow(bool withTransition) override;
    void OnHide(bool withTransition) override;
    void OnSubscribeEvents() override;
    void OnUnsubscribeEvents() override;

  private:
    void SendFinalResult(FinalResult results);
    void GameOver();
};

}  // namespace CleanProject
