/*
 * Carries a screen through its life and passes control to the subclass hooks only when the shown
 * or subscribed state really changes. Those two states are kept apart, so a screen can hear the
 * debug switch whether or not it is shown. Show and Hide leave the canvas and content alone; that
 * is TurnScreen's work, for the hook that calls it.
 */
#include "game/ui/UIScreen.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/core/DebugEvents.h"
#include "game/debug/DebugOptions.h"
#include "game/util/Courutines.h"

namespace CleanProject {

void UIScreen::Init() {
    OnInit();
}

void UIScreen::SetUI(bool enabled) {
    for (const auto& object : _uiToDisable) {
        if (object) object->SetActive(enabled);
    }
}

void UIScreen::Show(bool withTransition) {
    SetUI(DebugOptions::_guiIsEnabled);
    if (_active) return;
    // Set before the hook runs, so a Show made from inside OnShow returns early.
    _active = true;
    OnShow(withTransition);
}

void UIScreen::Hide(bool withTransition) {
    if (!_active) return;
    _active = false;
    OnHide(withTransition);
}

void UIScreen::SubscribeEvents() {
    if (_subscribed) return;
    _subscribed = true;
    OnSubscribeEvents();
    if (_follow != SwitchFollow::AtNextShow) {
        DebugEvents::GUIOptionChanged += {this, &UIScreen::GUIOptionChanged};
    }
}

void UIScreen::UnsubscribeEvents() {
    if (!_subscribed) return;
    _subscribed = false;
    OnUnsubscribeEvents();
    // The same test as in SubscribeEvents, so the handler is removed exactly where it was added.
    if (_follow != SwitchFollow::AtNextShow) {
        DebugEvents::GUIOptionChanged -= {this, &UIScreen::GUIOptionChanged};
    }
}

void UIScreen::Tick(float dt) {
    OnTick(dt);
}

void UIScreen::OnDestroy() {
    // The hubs outlive every screen; a handler left behind would call into freed memory.
    UnsubscribeEvents();
}

void UIScreen::TurnScreen(bool state) {
    SwitchCanvas(state);
    if (state) {
        ActivateContent();
    } else if (_exit == ContentExit::Later) {
        DeactivateContentLater();
    } else if (_contentRoot) {
        _contentRoot->SetActive(false);
    }
}

void UIScreen::SwitchCanvas(bool state) {
    if (_canvas) _canvas->SetEnabled(state);
    if (_raycaster) _raycaster->SetEnabled(state);
    if (_canvasScaler) _canvasScaler->SetEnabled(state);
}

void UIScreen::DeactivateContentLater() {
    // Restarts the wait: hidden at 0 s and again at 0.3 s, the content goes at 0.8 s, not 0.5 s.
    _contentHide.Stop();
    _contentHide = NorboExtension::Courutines::Extensions::Delay(this, kContentHideDelay, [this] {
        if (_contentRoot) _contentRoot->SetActive(false);
    });
}

void UIScreen::ActivateContent() {
    _contentHide.Stop();
    if (_contentRoot) _contentRoot->SetActive(true);
}

void UIScreen::GUIOptionChanged(bool state) {
    if (_follow == SwitchFollow::Listed) {
        SetUI(state);
    } else if (_contentRoot) {
        _contentRoot->SetActive(state);
    }
}

}  // namespace CleanProject
