/*
 * Holds the way out shared by the result panels. A press calls FadeOut and then
 * CountDownAndHandOver, which steps _seconds once a second and ends in HandOver; FadeAway is the
 * separate closing used when the panel is hidden.
 */
#include "game/ui/ResultPanel.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"
#include "game/core/GameEvents.h"
#include "game/ui/TransitionHelper.h"
#include "game/util/Courutines.h"

namespace CleanProject {

using NorboExtension::Courutines::Extensions;

void ResultPanel::FadeIn() {
    if (_mainCG) engine::Tween::Kill(_mainCG.get());
    engine::UITween::Fade(_mainCG.get(), 1, 0.4f);
}

void ResultPanel::FadeOut(engine::Button* pressed) {
    // A press during the panel's fade-in (the bot presses at once): the fade-out must win.
    if (_mainCG) engine::Tween::Kill(_mainCG.get());
    engine::UITween::Fade(_mainCG.get(), 0, 0.3f);
    if (pressed) pressed->SetInteractable(false);
    TransitionHelper::Reveal(2);
}

// The event is kept by reference until the countdown ends, so it must outlive this call; a local
// event would dangle.
void ResultPanel::CountDownAndHandOver(engine::Event<>& leave) {
    GameEvents::PreloadGame();
    Extensions::RepeatUntil(
        this, [this] { return _seconds != 1; },
        [this] { Countdown::Step(_seconds, _txtTimer.get()); }, [this, &leave] { HandOver(leave); },
        Countdown::kPeriod);
}

void ResultPanel::HandOver(engine::Event<>& leave) {
    // The order matters: the result screen is left first, then the level is loaded, and only then
    // does GameStart announce it.
    leave();
    GameEvents::LoadLevel();
    GameEvents::GameStart();
    _seconds = Countdown::kStart;
    if (_txtTimer) _txtTimer->SetText("");
}

void ResultPanel::FadeAway(engine::Button* button) {
    auto close = [self = engine::Ref<ResultPanel>(this),
                  button = engine::Ref<engine::Button>(button)] {
        if (!self) return;
        if (self->_mainCG) self->_mainCG->SetAlpha(0);
        if (button) button->SetInteractable(false);
        self->gameObject()->SetActive(false);
    };
    // Without a canvas group there is no fade whose end could close the panel, so it closes at
    // once.
    if (!_mainCG) {
        close();
        return;
    }
    engine::Tween::Kill(_mainCG.get());
    engine::UITween::Fade(_mainCG.get(), 0, 0.4f).OnComplete(close);
}

}  // namespace CleanProject
