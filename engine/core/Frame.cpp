// One frame of the engine, phase by phase.
#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {
namespace {

// Frames longer than this (a debugger stop, a slow disk) are taken as this long.
constexpr double kMaxRealStep = 1.0 / 3.0;
// Beyond this many fixed steps in one frame the rest of the backlog is dropped.
constexpr int kMaxFixedStepsPerFrame = 1000;

using Callback = ObjectLifecycle::Callback;

}  // namespace

void Engine::RunFrame() {
    ++time_.frameCount;
    scenes_.CompletePending();
    PollInput();
    AdvanceTime();
    objects_.RunStarts();
    RunFixedSteps();
    RunUpdates();
    RunAfterUpdates();
    routines_.Resume(false);
    RunLateUpdates();
    Render();
    routines_.Resume(true);
    EndFrame();
}

void Engine::PollInput() {
    // Events first: a window resized since the last frame has its new size in this one.
    pointer_.clear();
    platform_->PollPointerInto(pointer_);
    const ScreenSize screen = platform_->screen();
    input_.screenWidth = screen.width;
    input_.screenHeight = screen.height;
    input_.BeginFrame(pointer_);
    input_.BeginKeys(platform_->PollKeys());
}

void Engine::AdvanceTime() {
    const double real = std::clamp(platform_->NextRealStep(), 0.0, kMaxRealStep);
    time_.unscaledDeltaTime = real;
    time_.unscaledTime += real;
    // A held clock stands still without touching the time scale, so it goes on exactly where
    // it stopped.
    time_.deltaTime = time_.held ? 0.0 : real * time_.timeScale;
    time_.time += time_.deltaTime;
}

void Engine::RunFixedSteps() {
    time_.fixedAccumulator += time_.deltaTime;
    int steps = 0;
    while (time_.fixedDeltaTime > 0 && time_.fixedAccumulator >= time_.fixedDeltaTime) {
        if (++steps > kMaxFixedStepsPerFrame) {
            time_.fixedAccumulator = 0;
            break;
        }
        time_.fixedAccumulator -= time_.fixedDeltaTime;
        objects_.Run(Callback::FixedUpdate);
        subsystems_.ForEach([this](FrameSubsystem& s) { s.FixedStep(time_.fixedDeltaTime); });
    }
}

void Engine::RunUpdates() {
    subsystems_.ForEach([](FrameSubsystem& s) { s.BeforeUpdate(); });
    objects_.Run(Callback::Update);
}

void Engine::RunAfterUpdates() {
    subsystems_.ForEach([this](FrameSubsystem& s) { s.AfterUpdate(time_.deltaTime); });
}

void Engine::RunLateUpdates() {
    objects_.Run(Callback::LateUpdate);
}

void Engine::Render() {
    subsystems_.ForEach([](FrameSubsystem& s) { s.Render(); });
    if (objects_.Has(Callback::OnGUI)) objects_.Run(Callback::OnGUI);
    platform_->Present();
}

void Engine::EndFrame() {
    destruction_.RunDue();
    objects_.Compact();
    subsystems_.ForEach([](FrameSubsystem& s) { s.EndOfFrame(); });
}

}  // namespace engine
