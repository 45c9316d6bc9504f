/*
 * Turns panel calls into subclass hooks, with _active keeping a repeated Show or Hide from running
 * its hook twice.
 */
#include "game/ui/UIPanel.h"

namespace CleanProject {

void UIPanel::Init() {
    OnInit();
}

void UIPanel::Show(bool) {
    if (_active) return;
    _active = true;
    OnShow();
}

void UIPanel::Hide(bool) {
    if (!_active) return;
    _active = false;
    OnHide();
}

void UIPanel::Tick(float dt) {
    OnTick(dt);
}

}  // namespace CleanProject
