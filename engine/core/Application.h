#pragma once

namespace engine {

class Application {
  public:
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    // Ends the run after the current frame, with the quit callbacks.
    static void Quit();
    static bool isQuitting();
};

}  // namespace engine
