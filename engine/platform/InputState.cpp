/*
 * Folds queued input into per-frame flags: each call clears the pressed and released flags but
 * carries the held state over, so both functions need a call every frame, even with no events.
 */
#include "engine/platform/InputState.h"

namespace engine {

void InputState::BeginFrame(const std::vector<PointerEvent>& events) {
    pressedThisFrame = false;
    releasedThisFrame = false;
    changedThisFrame = !events.empty();
    for (const PointerEvent& e : events) {
        x = e.x;
        y = e.y;
        // A repeated press only moves the pointer; a press and release in one batch set both
        // flags.
        if (e.action == PointerAction::Press && !held) {
            held = true;
            pressedThisFrame = true;
        } else if (e.action == PointerAction::Release && held) {
            held = false;
            releasedThisFrame = true;
        }
    }
}

void InputState::BeginKeys(const std::vector<KeyEvent>& events) {
    keyDown.fill(false);
    keyUp.fill(false);
    // Postponed releases go first, so a new press of that key in this batch still registers.
    for (std::size_t i = 0; i < keyHeld.size(); ++i) {
        if (releaseNextFrame_[i]) {
            releaseNextFrame_[i] = false;
            keyHeld[i] = false;
            keyUp[i] = true;
        }
    }
    for (const KeyEvent& e : events) {
        const auto i = static_cast<std::size_t>(e.key);
        if (i >= keyHeld.size()) continue;
        if (e.pressed && !keyHeld[i]) {
            keyHeld[i] = true;
            keyDown[i] = true;
        } else if (!e.pressed && keyHeld[i]) {
            if (keyDown[i]) {
                releaseNextFrame_[i] = true;
            } else {
                keyHeld[i] = false;
                keyUp[i] = true;
            }
        }
    }
}

}  // namespace engine
