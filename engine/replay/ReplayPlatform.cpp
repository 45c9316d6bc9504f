#include "engine/replay/ReplayPlatform.h"

#include <thread>
#include <utility>

namespace engine::replay {
namespace {

// Behind the recorded pace by more than this (a slow machine, a stopped process), the replay
// picks up from now rather than rushing to catch up.
constexpr double kMaxLag = 0.25;

}  // namespace

ReplayPlatform::ReplayPlatform(const Header& header, std::unique_ptr<Platform> window)
    : window_(std::move(window)), screen_(header.screen), day_(header.calendarDay) {
    if (window_) window_->Resize(screen_);
}

void ReplayPlatform::Load(FrameInput input) {
    input_ = std::move(input);
    day_ = input_.calendarDay;
    if (input_.screen.width != screen_.width || input_.screen.height != screen_.height) {
        screen_ = input_.screen;
        if (window_) window_->Resize(screen_);
    }
}

double ReplayPlatform::NextRealStep() {
    if (window_) Pace(input_.step);
    return input_.step;
}

void ReplayPlatform::Pace(double step) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point now = Clock::now();
    if (!paced_) {
        paced_ = true;
        due_ = now;
        return;
    }
    due_ += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(step));
    if (now - due_ > std::chrono::duration<double>(kMaxLag)) {
        due_ = now;
        return;
    }
    std::this_thread::sleep_until(due_);
}

std::vector<PointerEvent> ReplayPlatform::PollPointer() {
    // The window's events still need handling: closing it ends the replay.
    if (window_) window_->PollPointer();
    return std::exchange(input_.pointer, {});
}

std::vector<KeyEvent> ReplayPlatform::PollKeys() {
    if (window_) window_->PollKeys();
    return std::exchange(input_.keys, {});
}

bool ReplayPlatform::quitRequested() const {
    return quitRequested_ || (window_ && window_->quitRequested());
}

void ReplayPlatform::Present() {
    if (window_) window_->Present();
}

}  // namespace engine::replay
