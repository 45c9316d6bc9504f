#pragma once

#include <memory>

#include "engine/platform/Platform.h"
#include "game/app/LaunchOptions.h"

namespace engine {
class Engine;
}  // namespace engine

namespace hopbrawl {

// The platform the options ask for: the headless one, or a window. Without a window to open it
// prints one line saying why and gives null with the exit code to end with.
struct OpenedPlatform {
    std::unique_ptr<engine::Platform> platform;
    engine::Platform* window = nullptr;  // the same object when it is a window
    int exitCode = 0;
};
// `paced` off: the window shows frames as they come, for a caller that keeps its own pace.
OpenedPlatform OpenPlatform(const LaunchOptions& options, bool paced = true);

// What a windowed run adds to the engine before its first scene: the renderer and, unless the
// run only shows what was recorded, the debug panel. `window` is OpenedPlatform::window.
void AttachWindow(engine::Engine& engine, engine::Platform& window, bool debugPanel = true);

}  // namespace hopbrawl
