/*
 * Runs the menu from its first fade to the start of play. Pressing play raises PreloadGame for the
 * face-off, then counts down and raises GameStart. Character buttons write the choice to PrefsData
 * and announce it with SelectChar. RefreshDailyReward decides whether the offer is visible and is
 * called again on init, on show and on each CashSpent; it reads the play button's interactable
 * flag as the sign that the countdown runs.
 */
#include "game/ui/MainMenuScreen.h"

#include "engine/services/DailyRewards.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"
#include "game/core/GameEvents.h"
#include "game/core/GameplayEvents.h"
#include "game/saves/PrefsData.h"
#include "game/saves/SaturatingMath.h"
#include "game/ui/TransitionHelper.h"
#include "game/util/Courutines.h"

namespace CleanProject {

using NorboExtension::Courutines::Extensions;

void MainMenuScreen::OnInit() {
    if (_txtCurrency) _txtCurrency->SetText(std::to_string(PrefsData::Currency::Get()));
    if (_btnImage) _btnImage->SetFillAmount(0);
    engine::Ref<engine::Image> fill = _btnImage;
    // _btnImage stays empty during the 0.4 s fade and then fills over 0.6 s, so it is full about 1
    // s after init.
    engine::UITween::Fade(_canvasGroupButtons.get(), 1, 0.4f).OnComplete([fill] {
        if (fill) engine::UITween::FillAmount(fill.get(), 1, 0.6f);
    });
    // The fade above reads its start on its first update, so it starts from here.
    if (_canvasGroupButtons) _canvasGroupButtons->SetAlpha(0);

    if (_btnPlay) {
        _btnPlay->onClick.AddListener([this] {
            // The fade-in may still run when play is pressed at once; the fade-out must win.
            if (_canvasGroupButtons) engine::Tween::Kill(_canvasGroupButtons.get());
            engine::UITween::Fade(_canvasGroupButtons.get(), 0, 0.3f);
            PlayBtn();
        });
    }
    if (_btnPrevChar) _btnPrevChar->onClick.AddListener({this, &MainMenuScreen::PrevChar});
    if (_btnNextChar) _btnNextChar->onClick.AddListener({this, &MainMenuScreen::NextChar});
    if (_btnDailyReward) {
        _btnDailyReward->onClick.AddListener({this, &MainMenuScreen::DailyReward});
    }
    RefreshDailyReward();
}

void MainMenuScreen::OnShow(bool withTransition) {
    RefreshDailyReward();
    engine::UITween::Fade(_canvasGroupButtons.get(), 1, 0.4f);
    if (withTransition) TransitionHelper::Reveal(1);
    TurnScreen(true);
}

void MainMenuScreen::OnHide(bool) {
    TurnScreen(false);
}

void MainMenuScreen::OnSubscribeEvents() {
    GameplayEvents::CashSpent += {this, &MainMenuScreen::CashSpent};
}

void MainMenuScreen::OnUnsubscribeEvents() {
    GameplayEvents::CashSpent -= {this, &MainMenuScreen::CashSpent};
}

void MainMenuScreen::PlayBtn() {
    // This flag does two jobs: it stops a second press from starting another countdown on
    // _seconds, and it tells RefreshDailyReward to keep the offer hidden.
    if (_btnPlay) _btnPlay->SetInteractable(false);
    // The menu is on its way out: no offer opens over the face-off.
    if (_btnDailyReward) _btnDailyReward->gameObject()->SetActive(false);
    GameEvents::PreloadGame();
    // The steps take _seconds from 4 to 3, 2 and 1; then the condition fails and GameStart goes
    // out. GUIController destroys the menu on that event, so the counter is not rewound here as it
    // is in ResultPanel.
    Extensions::RepeatUntil(
        this, [this] { return _seconds != 1; },
        [this] { Countdown::Step(_seconds, _txtTimer.get()); }, [] { GameEvents::GameStart(); },
        Countdown::kPeriod);
}

void MainMenuScreen::PrevChar() {
    // Steps first and corrects afterwards: from 0 the stored choice becomes -1 and is put back to
    // 0. SelectChar goes out only after the correction, so listeners see a valid lower bound.
    PrefsData::Player::SetSelectedChar(PrefsData::Player::SelectedChar() - 1);
    if (PrefsData::Player::SelectedChar() <= 0) PrefsData::Player::SetSelectedChar(0);
    GameplayEvents::SelectChar(PrefsData::Player::SelectedChar());
}

void MainMenuScreen::NextChar() {
    // A plain + 1 on the largest int would overflow, which is undefined for signed values. The
    // last unlocked index is inclusive: with last = 2, a step from 2 stores 3 and is then set back
    // to 2.
    PrefsData::Player::SetSelectedChar(SaturatingAdd(PrefsData::Player::SelectedChar(), 1));
    const int last = PrefsData::Player::MaxUnlockedSkin();
    if (PrefsData::Player::SelectedChar() >= last) PrefsData::Player::SetSelectedChar(last);
    GameplayEvents::SelectChar(PrefsData::Player::SelectedChar());
}

void MainMenuScreen::CashSpent(int) {
    // The event's amount is ignored and the stored balance read again, so the balance must be
    // saved before CashSpent is raised.
    if (_txtCurrency) _txtCurrency->SetText(std::to_string(PrefsData::Currency::Get()));
    // A daily prize is paid with a refresh of the balance; the offer goes with it.
    RefreshDailyReward();
}

void MainMenuScreen::DailyReward() {
    if (engine::DailyRewards* kit = engine::DailyRewards::GetInstance(0)) kit->Show();
}

void MainMenuScreen::RefreshDailyReward() {
    if (!_btnDailyReward) return;
    const engine::DailyRewards* kit = engine::DailyRewards::GetInstance(0);
    // Without this check a CashSpent during the countdown could bring back the offer that PlayBtn
    // has just hidden.
    const bool counting = _btnPlay && !_btnPlay->interactable();
    _btnDailyReward->gameObject()->SetActive(kit && kit->CanClaimPrize() && !counting);
}

}  // namespace CleanProject
