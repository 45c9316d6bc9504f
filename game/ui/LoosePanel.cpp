#include "game/ui/LoosePanel.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"
#include "game/core/GameEvents.h"
#include "game/ui/TransitionHelper.h"
#include "game/util/Courutines.h"

namespace CleanProject {

using NorboExtension::Courutines::Extensions;

void LoosePanel::OnInit() {
    if (_btnRestart) {
        _btnRestart->onClick.RemoveAllListeners();
        _btnRestart->onClick.AddListener({this, &LoosePanel::Restart});
    }
    if (_btnResume) {
        _btnResume->onClick.RemoveAllListeners();
        _btnResume->onClick.AddListener([] {});
    }
}

void LoosePanel::OnShow() {
    gameObject()->SetActive(true);
    if (_btnResume) engine::Tween::Kill(_btnResume->transform());
    if (_timer) {
        engine::Tween::Kill(_timer.get());
        _timer->SetFillAmount(1);
    }
    if (_btnResume) _btnResume->SetInteractable(true);
    if (_btnRestart) _btnRestart->SetInteractable(false);
    if (_btnResume) _btnResume->transform()->SetLocalScale(engine::Vector3::zero());
    if (_btnRestart) _btnRestart->SetInteractable(true);
    // A hide still fading out would close the panel again when it lands.
    if (_mainCG) engine::Tween::Kill(_mainCG.get());
    engine::UITween::Fade(_mainCG.get(), 1, 0.4f);
}

void LoosePanel::Restart() {
    // A press during the panel's fade-in: the fade-out must win.
    if (_mainCG) engine::Tween::Kill(_mainCG.get());
    engine::UITween::Fade(_mainCG.get(), 0, 0.3f);
    if (_btnRestart) _btnRestart->SetInteractable(false);
    if (TransitionHelper* overlay = TransitionHelper::Instance()) {
        overlay->MakeTransition(2, TransitionHelper::PointerPosition(), {}, true);
    }
    GameEvents::PreloadGame();
    Extensions::RepeatUntil(
        this, [this] { return _seconds != 1; },
        [this] { Countdown::Step(_seconds, _txtTimer.get()); }, [this] { HandOver(); },
        Countdown::kPeriod);
}

void LoosePanel::HandOver() {
    GameEvents::GameRestart();
    GameEvents::LoadLevel();
    GameEvents::GameStart();
    _seconds = Countdown::kStart;
    if (_txtTimer) _txtTimer->SetText("");
}

void LoosePanel::RewardedResumeCallback(bool isFinished) {
    if (_btnResume) {
        _btnResume->SetInteractable(false);
        _btnResume->transform()->SetLocalScale(engine::Vector3::zero());
    }
    if (isFinished) {
        GameEvents::Resume();
    } else if (_btnRestart) {
        _btnRestart->SetInteractable(true);
    }
}

void LoosePanel::OnHide() {
    auto close = [self = engine::Ref<LoosePanel>(this)] {
        if (!self) return;
        if (self->_mainCG) self->_mainCG->SetAlpha(0);
        if (self->_btnRestart) self->_btnRestart->SetInteractable(false);
        self->gameObject()->SetActive(false);
    };
    if (!_mainCG) {
        close();
        return;
    }
    engine::Tween::Kill(_mainCG.get());
    engine::UITween::Fade(_mainCG.get(), 0, 0.4f).OnComplete(close);
}

}  // namespace CleanProject
