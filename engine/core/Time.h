#pragma once

#include <cstdint>

namespace engine {

// The clocks of the run, in double precision. Game time is scaled by timeScale; unscaled time
// is the real clock (virtual when headless).
struct TimeState {
    double time = 0;
    double deltaTime = 0;
    double unscaledTime = 0;
    double unscaledDeltaTime = 0;
    double timeScale = 1;
    double fixedDeltaTime = 0.02;
    double fixedAccumulator = 0;
    std::int64_t frameCount = 0;
    // Game time stands still from the next frame on (a paused game); the unscaled clock runs.
    bool held = false;
};

class Time {
  public:
    static double time();
    static double deltaTime();
    static double unscaledTime();
    static double unscaledDeltaTime();
    static double realtimeSinceStartup() { return unscaledTime(); }
    static double timeScale();
    // Negative scales are refused (left as they were); 0 holds game time.
    static void SetTimeScale(double scale);
    static double fixedDeltaTime();
    static void SetFixedDeltaTime(double step);
    static std::int64_t frameCount();
};

}  // namespace engine
