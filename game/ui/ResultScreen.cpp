/*
 * Chooses which result panel opens: SendFinalResult leads to the win panel and GameOver to the
 * lose panel, each after kPanelDelay. GUIController shows the screen itself without waiting, so it
 * is up before its panel.
 */
#include "game/ui/ResultScreen.h"

#include "game/core/GameEvents.h"
#include "game/core/GameplayEvents.h"
#include "game/ui/LoosePanel.h"
#include "game/ui/WinPanel.h"
#include "game/util/Courutines.h"

namespace CleanProject {

using NorboExtension::Courutines::Extensions;

void ResultScreen::OnInit() {
    if (_winPanel) _winPanel->Init();
    if (_loosePanel) _loosePanel->Init();
}

void ResultScreen::OnSubscribeEvents() {
    GameplayEvents::SendFinalResult += {this, &ResultScreen::SendFinalResult};
    GameEvents::GameOver += {this, &ResultScreen::GameOver};
}

void ResultScreen::OnUnsubscribeEvents() {
    GameplayEvents::SendFinalResult -= {this, &ResultScreen::SendFinalResult};
    GameEvents::GameOver -= {this, &ResultScreen::GameOver};
}

void ResultScreen::SendFinalResult(FinalResult results) {
    // The results are captured by copy because the parameter is gone when the delay ends.
    Extensions::Delay(this, kPanelDelay, [this, results] {
        if (!_winPanel) return;
        _winPanel->Show(false);
        _winPanel->SetFinalResult(results);
    });
}

void ResultScreen::GameOver() {
    Extensions::Delay(this, kPanelDelay, [this] {
        if (_loosePanel) _loosePanel->Show(false);
    });
}

void ResultScreen::OnShow(bool) {
    TurnScreen(true);
}

void ResultScreen::OnHide(bool) {
    // Only the open panel is hidden, so the other one is not sent through its closing steps.
    if (_winPanel && _winPanel->active()) _winPanel->Hide(false);
    if (_loosePanel && _loosePanel->active()) _loosePanel->Hide(false);
    TurnScreen(false);
}

}  // namespace CleanProject
