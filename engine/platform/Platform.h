#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/Calendar.h"
#include "engine/platform/InputState.h"

namespace engine {

struct ScreenSize {
    int width = 1080;
    int height = 1920;
};

// The largest side a screen may have, on any backend.
inline constexpr int kMaxScreenSide = 16384;

// What the frame loop needs of the machine: a clock, input, a screen and a way out.
class Platform {
  public:
    virtual ~Platform() = default;

    // Real seconds since the previous frame (the first call: since start).
    virtual double NextRealStep() = 0;
    // Pointer changes since the previous call, oldest first. The frame's first look at the
    // machine: a window handles its events here, so a resize is seen in the same frame.
    virtual std::vector<PointerEvent> PollPointer() = 0;
    // The same, appended to a list the caller keeps, so that a frame with a press need not
    // allocate; a platform that keeps its own buffer says so here.
    virtual void PollPointerInto(std::vector<PointerEvent>& events) {
        std::vector<PointerEvent> polled = PollPointer();
        events.insert(events.end(), polled.begin(), polled.end());
    }
    // Keys that went down or up since the previous call, oldest first.
    virtual std::vector<KeyEvent> PollKeys() { return {}; }
    virtual ScreenSize screen() const = 0;
    // The user asked to close the game (window closed, interrupt).
    virtual bool quitRequested() const = 0;
    // Safe to call from a signal handler's flag check; the frame loop ends after this frame.
    virtual void RequestQuit() = 0;
    virtual void Present() {}
    virtual bool headless() const = 0;
    // Whether game controllers are looked for (for rumble): in a window, not in a headless run,
    // which would only pay for probing the machine's devices at start-up.
    virtual bool controllers() const { return !headless(); }

    // Input as if it came from the device, seen in the next poll: the player bot and scripts
    // act through these, so their presses take the same way as a person's.
    virtual void Inject(PointerEvent event) = 0;
    virtual void InjectKey(KeyEvent event) = 0;
    // A new screen size (the window's, or the virtual screen's). Returns an empty string when
    // done, else why not.
    virtual std::string Resize(ScreenSize size) = 0;
    // Today's calendar day, which the daily prizes go by: an input from the machine like its
    // clock, so a recorded run can be given the day it was played on.
    virtual std::int64_t CalendarDay() { return LocalCalendarDay(); }
};

}  // namespace engine
