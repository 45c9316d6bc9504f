/*
 * Chooses between a headless platform and a window, and turns a failure to open the window into a
 * printed line and exit code 1. The headless branch returns before the window module is looked up,
 * so such a run does not need it. AttachWindow looks the module up again for a window opened
 * earlier.
 */
#include "game/app/PlatformLaunch.h"

#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/WindowModule.h"

namespace hopbrawl {
namespace {

constexpr const char* kNoDisplay = "no display available; run with --headless\n";

// Only a window needs the module; it is there whenever a window is opened.
engine::WindowModule& Module() {
    std::string error;
    engine::WindowModule* module = engine::FindWindowModule(error);
    if (!module) throw engine::PlatformError(error);
    return *module;
}

}  // namespace

OpenedPlatform OpenPlatform(const LaunchOptions& options, bool paced) {
    OpenedPlatform opened;
    const engine::ScreenSize size{options.screenWidth, options.screenHeight};
    if (options.headless) {
        opened.platform = std::make_unique<engine::HeadlessPlatform>(options.fps, size);
        return opened;
    }
    engine::WindowOptions window;
    window.size = size;
    window.fps = options.fps;
    window.paced = paced;
    try {
        engine::WindowModule& module = Module();
        // Asked before the window system starts: without a display it would quietly draw off
        // screen instead.
        if (!module.DisplayConfigured()) {
            std::fputs(kNoDisplay, stderr);
            opened.exitCode = 1;
            return opened;
        }
        auto platform = module.OpenWindow(window);
        // The plain pointer is taken before the move empties the local one. Both name the same
        // object, which opened.platform owns.
        opened.window = platform.get();
        opened.platform = std::move(platform);
    } catch (const engine::PlatformError& e) {
        // The kind of failure is told by the start of the message, so rewording that error would
        // lose the hint about --headless.
        if (std::string_view(e.what()).starts_with("cannot open video")) {
            std::fputs(kNoDisplay, stderr);
        } else {
            std::fprintf(stderr, "hopbrawl: %s\n", e.what());
        }
        opened.exitCode = 1;
    }
    return opened;
}

// Nothing is caught here: a PlatformError from the module lookup goes on to the caller.
void AttachWindow(engine::Engine& engine, engine::Platform& window, bool debugPanel) {
    Module().Attach(engine, window, debugPanel);
}

}  // namespace hopbrawl
