#pragma once

#include <memory>

#include "engine/platform/Platform.h"
#include "game/app/LaunchOptions.h"

namespace engine {
class Engine;
class SdlPlatform;
}  // namespace engine

namespace hopbrawl {

// The platform the options ask for: the headless one, or a window. Without a window to open it
// prints one line saying why and gives null with the exit code to end with.
struct OpenedPlatform {
    std::unique_ptr<engine::Platform> platform;
    engine::SdlPlatform* window = nullptr;  // the same object when it is a window
    int exitCode = 0;
};
OpenedPlatform OpenPlatform(const LaunchOptions& options);

// What a windowed run adds to the engine before its first scene: the renderer and the debug
// panel.
void AttachWindow(engine::Engine& engine, engine::SdlPlatform& window);

}  // namespace hopbrawl
