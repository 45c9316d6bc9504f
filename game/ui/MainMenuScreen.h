#pragma once

#include "engine/core/Object.h"
#include "game/ui/Countdown.h"
#include "game/ui/UIScreen.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace CleanProject {

// The first screen: the coin balance, the character choice, today's daily reward when there is
// one, and the play button with its 3-2-1 countdown.
class MainMenuScreen : public UIScreen {
  public:
    MainMenuScreen() : UIScreen(ContentExit::AtOnce, SwitchFollow::Listed) {}

    // Set by the scene.
    engine::Ref<engine::CanvasGroup> _canvasGroupButtons;
    engine::Ref<engine::Button> _btnPlay;
    engine::Ref<engine::Image> _btnImage;
    engine::Ref<engine::Text> _txtCurrency;
    engine::Ref<engine::Text> _txtTimer;
    engine::Ref<engine::Button> _btnPrevChar;
    engine::Ref<engine::Button> _btnNextChar;
    // Opens the daily rewards kit's offer; shown only while today's prize can be claimed.
    engine::Ref<engine::Button> _btnDailyReward;

    int seconds() const { return _seconds; }

  protected:
    void OnInit() override;
    void OnShow(bool withTransition) override;
    void OnHide(bool withTransition) override;
    void OnSubscribeEvents() override;
    void OnUnsubscribeEvents() override;

  private:
    void PlayBtn();
    void PrevChar();
    void NextChar();
    void CashSpent(int obj);
    void DailyReward();
    void RefreshDailyReward();

    int _seconds = Countdown::kStart;
};

}  // namespace CleanProject
