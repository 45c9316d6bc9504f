#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/platform/Platform.h"

namespace engine {

class AudioDevice;
class Engine;
class GameControllers;

// The window could not be made; the message says why, in one line.
class PlatformError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct WindowOptions {
    std::string title = "hopbrawl";
    ScreenSize size{540, 960};
    int fps = 60;  // the pace when vertical sync is missing
    // Off: frames as fast as they come, for benchmarks.
    bool paced = true;
};

// Everything that speaks to the desktop: the window and its input, OpenGL drawing, the debug
// panel's drawing, sound output and game controllers. It lives in a module of its own that is
// loaded the first time one of these is wanted, so that a headless run maps none of the
// libraries behind them (they are most of what such a run would otherwise hold in memory).
class WindowModule {
  public:
    virtual ~WindowModule() = default;

    // Whether a display can be reached without starting the window system.
    virtual bool DisplayConfigured() const = 0;
    // Throws PlatformError when there is no video or no OpenGL 3.3.
    virtual std::unique_ptr<Platform> OpenWindow(const WindowOptions& options) = 0;
    // The renderer with its post effects and, when asked for, the debug panel. `window` is a
    // platform this module opened.
    virtual void Attach(Engine& engine, Platform& window, bool debugPanel) = 0;

    // Empty, with the reason in error, when no device can be opened.
    virtual std::unique_ptr<AudioDevice> OpenAudio(std::string& error) = 0;
    virtual std::unique_ptr<AudioDevice> OpenLoopbackAudio(int sampleRate, std::string& error) = 0;
    // Null when the controller subsystem cannot start.
    virtual std::unique_ptr<GameControllers> OpenControllers() = 0;
};

// The module of this process: the one a program linked in and handed over (tests, benchmarks),
// else the one installed beside the binary, loaded on first use. Null, with the reason in
// error, when it cannot be loaded.
WindowModule* FindWindowModule(std::string& error);
void ProvideWindowModule(WindowModule* module);

}  // namespace engine
