#pragma once

#include <atomic>
#include <chrono>
#include <memory>

#include "engine/platform/Platform.h"
#include "engine/replay/ReplayFormat.h"

namespace engine::replay {

// Hands the engine a recorded run's input, frame by frame, in place of a machine's. Whatever
// the game injects is dropped: the record already holds every press that reached the engine,
// the player bot's and the key controls' included. With a window to show it in, frames are
// shown at the recorded pace and the window's own input is read and ignored.
class ReplayPlatform final : public Platform {
  public:
    ReplayPlatform(const Header& header, std::unique_ptr<Platform> window);

    // The input of the next frame; the screen and the day hold from here on.
    void Load(FrameInput input);

    double NextRealStep() override;
    std::vector<PointerEvent> PollPointer() override;
    std::vector<KeyEvent> PollKeys() override;
    ScreenSize screen() const override { return screen_; }
    bool quitRequested() const override;
    void RequestQuit() override { quitRequested_ = true; }
    void Present() override;
    bool headless() const override { return !window_; }
    void Inject(PointerEvent) override {}
    void InjectKey(KeyEvent) override {}
    // The recorded screen sizes rule; a resize asked for now was recorded when it happened.
    std::string Resize(ScreenSize) override { return {}; }
    std::int64_t CalendarDay() override { return day_; }

  private:
    void Pace(double step);

    std::unique_ptr<Platform> window_;
    FrameInput input_;
    ScreenSize screen_;
    std::int64_t day_;
    std::atomic<bool> quitRequested_ = false;
    std::chrono::steady_clock::time_point due_;
    bool paced_ = false;
};

}  // namespace engine::replay
