#pragma once

#include <atomic>

#include "engine/platform/Platform.h"

namespace engine {

// No window, no devices: a virtual clock that advances exactly 1/fps per frame, a virtual
// screen, and input injected by whoever drives the game.
class HeadlessPlatform final : public Platform {
  public:
    explicit HeadlessPlatform(int fps = 60, ScreenSize screen = {});

    double NextRealStep() override { return 1.0 / fps_; }
    std::vector<PointerEvent> PollPointer() override;
    void PollPointerInto(std::vector<PointerEvent>& events) override;
    std::vector<KeyEvent> PollKeys() override;
    ScreenSize screen() const override { return screen_; }
    bool quitRequested() const override { return quitRequested_; }
    void RequestQuit() override { quitRequested_ = true; }
    bool headless() const override { return true; }
    bool controllers() const override { return controllers_; }
    // For tests that rumble a virtual controller without a window.
    void UseControllers(bool on) { controllers_ = on; }

    void Inject(PointerEvent event) override { pending_.push_back(event); }
    void InjectKey(KeyEvent event) override { pendingKeys_.push_back(event); }
    std::string Resize(ScreenSize size) override;
    int fps() const { return fps_; }

  private:
    int fps_;
    ScreenSize screen_;
    std::vector<PointerEvent> pending_;
    std::vector<KeyEvent> pendingKeys_;
    std::atomic<bool> quitRequested_ = false;  // also set from a signal handler
    bool controllers_ = false;
};

}  // namespace engine
