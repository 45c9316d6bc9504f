/*
 * Sets up the lost level's buttons and, on a restart press, runs the shared leaving sequence of
 * ResultPanel with GameRestart as the closing event. GUIController answers that event by hiding
 * the results and showing the game screen.
 */
#include "game/ui/LoosePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GameEvents.h"

namespace CleanProject {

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
        // A timer tween still running would overwrite the full value set next.
        engine::Tween::Kill(_timer.get());
        _timer->SetFillAmount(1);
    }
    if (_btnResume) _btnResume->SetInteractable(true);
    if (_btnRestart) _btnRestart->SetInteractable(false);
    // At zero scale the resume button cannot be seen, whatever its interactable state.
    if (_btnResume) _btnResume->transform()->SetLocalScale(engine::Vector3::zero());
    if (_btnRestart) _btnRestart->SetInteractable(true);
    FadeIn();
}

void LoosePanel::Restart() {
    // FadeOut comes first because it disables the button: a second press would start another
    // countdown on the same _seconds.
    FadeOut(_btnRestart.get());
    CountDownAndHandOver(GameEvents::GameRestart);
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
    FadeAway(_btnRestart.get());
}

}  // namespace CleanProject
