#pragma once

#include <array>
#include <vector>

#include "engine/platform/Key.h"

namespace engine {

enum class PointerAction { Press, Release, Move };

// One change of the primary pointer, in screen pixels with the origin at the bottom-left.
struct PointerEvent {
    PointerAction action = PointerAction::Press;
    float x = 0, y = 0;
};

// The primary pointer as of this frame, and the screen it is on. Plain numbers, so the backends
// that fill it depend on nothing else of the engine.
struct InputState {
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    bool held = false;
    // The pointer has been pressed, released or has moved in this frame.
    bool changedThisFrame = false;
    float x = 0, y = 0;
    int screenWidth = 1080;
    int screenHeight = 1920;

    // The keys as of this frame: down or up in this frame, and held.
    std::array<bool, kKeyCount> keyDown{};
    std::array<bool, kKeyCount> keyUp{};
    std::array<bool, kKeyCount> keyHeld{};

    // Folds the pointer changes that arrived since the last frame into this frame's state.
    void BeginFrame(const std::vector<PointerEvent>& events);
    // The same for the keys. A key pressed and released between two frames is down in this one
    // and up in the next, so no press is lost.
    void BeginKeys(const std::vector<KeyEvent>& events);

  private:
    std::array<bool, kKeyCount> releaseNextFrame_{};
};

}  // namespace engine
