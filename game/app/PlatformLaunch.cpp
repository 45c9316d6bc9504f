#include "game/app/PlatformLaunch.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/debugpanel/WindowDebugPanel.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/render/post/PostEffects.h"

namespace hopbrawl {
namespace {

constexpr const char* kNoDisplay = "no display available; run with --headless\n";

}  // namespace

OpenedPlatform OpenPlatform(const LaunchOptions& options, bool paced) {
    OpenedPlatform opened;
    const engine::ScreenSize size{options.screenWidth, options.screenHeight};
    if (options.headless) {
        opened.platform = std::make_unique<engine::HeadlessPlatform>(options.fps, size);
        return opened;
    }
    // Asked before SDL starts: without a display it would quietly draw off screen instead.
    if (!engine::SdlPlatform::DisplayConfigured()) {
        std::fputs(kNoDisplay, stderr);
        opened.exitCode = 1;
        return opened;
    }
    engine::SdlPlatform::Options window;
    window.size = size;
    window.fps = options.fps;
    window.paced = paced;
    try {
        auto platform = std::make_unique<engine::SdlPlatform>(window);
        opened.window = platform.get();
        opened.platform = std::move(platform);
    } catch (const engine::PlatformError& e) {
        if (std::string_view(e.what()).starts_with("cannot open video")) {
            std::fputs(kNoDisplay, stderr);
        } else {
            std::fprintf(stderr, "hopbrawl: %s\n", e.what());
        }
        opened.exitCode = 1;
    }
    return opened;
}

void AttachWindow(engine::Engine& engine, engine::SdlPlatform& window, bool debugPanel) {
    engine::Renderer& renderer = engine::Renderer::Attach(engine, window);
    engine::post::AddPostEffects(renderer.postChain());
    if (debugPanel) engine::WindowDebugPanel::Attach(engine, window, renderer);
}

}  // namespace hopbrawl
