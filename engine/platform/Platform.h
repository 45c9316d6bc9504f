#pragma once

#include <vector>

#include "engine/platform/InputState.h"

namespace engine {

struct ScreenSize {
    int width = 1080;
    int height = 1920;
};

// What the frame loop needs of the machine: a clock, pointer input, a screen and a way out.
class Platform {
  public:
    virtual ~Platform() = default;

    // Real seconds since the previous frame (the first call: since start).
    virtual double NextRealStep() = 0;
    // Appends the pointer changes since the previous call to events, oldest first. The caller
    // clears and keeps the list, so that a frame reuses its memory.
    virtual void PollPointer(std::vector<PointerEvent>& events) = 0;
    virtual ScreenSize screen() const = 0;
    // The user asked to close the game (window closed, interrupt).
    virtual bool quitRequested() const = 0;
    virtual void Present() {}
    virtual bool headless() const = 0;
};

}  // namespace engine
