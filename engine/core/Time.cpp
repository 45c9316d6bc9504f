/*
 * Forwards static calls to the current engine, whose TimeState holds the clocks and whose own
 * methods handle frame rate and quitting; nothing is cached here, so each call acts on whichever
 * engine is current.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {
TimeState& State() {
    return Engine::Current().time();
}
}  // namespace

double Time::time() {
    return State().time;
}
double Time::deltaTime() {
    return State().deltaTime;
}
double Time::unscaledTime() {
    return State().unscaledTime;
}
double Time::unscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
double Time::timeScale() {
    return State().timeScale;
}
double Time::fixedDeltaTime() {
    return State().fixedDeltaTime;
}
std::int64_t Time::frameCount() {
    return State().frameCount;
}

void Time::SetTimeScale(double scale) {
    // NaN fails this comparison too, so it leaves the scale unchanged.
    if (scale >= 0) State().timeScale = scale;
}

void Time::SetFixedDeltaTime(double step) {
    // Unlike the time scale, a step of zero is refused.
    if (step > 0) State().fixedDeltaTime = step;
}

int Application::targetFrameRate() {
    return Engine::Current().targetFrameRate();
}
void Application::SetTargetFrameRate(int fps) {
    Engine::Current().SetTargetFrameRate(fps);
}
void Application::Quit() {
    Engine::Current().RequestQuit();
}
bool Application::isQuitting() {
    return Engine::Current().shuttingDown();
}

}  // namespace engine
