#pragma once

#include <vector>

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

    // Folds the pointer changes that arrived since the last frame into this frame's state.
    void BeginFrame(const std::vector<PointerEvent>& events);
};

}  // namespace engine
