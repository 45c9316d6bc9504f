#pragma once

#include <atomic>

#include "engine/platform/Platform.h"

namespace engine {

// No window, no devices: a virtual clock that advances exactly 1/fps per frame, a virtual
// screen, and pointer input injected by whoever drives the game.
class HeadlessPlatform final : public Platform {
  public:
    explicit HeadlessPlatform(int fps = 60, ScreenSize screen = {});

    double NextRealStep() override { return 1.0 / fps_; }
    void PollPointer(std::vector<PointerEvent>& events) override;
    ScreenSize screen() const override { return screen_; }
    bool quitRequested() const override { return quitRequested_; }
    bool headless() const override { return true; }

    void Inject(PointerEvent event) { pending_.push_back(event); }
    void RequestQuit() { quitRequested_ = true; }
    int fps() const { return fps_; }

  private:
    int fps_;
    ScreenSize screen_;
    std::vector<PointerEvent> pending_;
    std::atomic<bool> quitRequested_ = false;  // also set from a signal handler
};

}  // namespace engine
