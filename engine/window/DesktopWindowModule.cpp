/*
 * Supplies windows, sound and controllers by forwarding each request to the concrete class that
 * does the work. A caller opens a window first and then passes that same window to Attach, which
 * connects drawing and, if wanted, the debug panel to the engine. Both ways of reaching the
 * module, linked in or looked up by its C name, lead to one shared instance.
 */
#include "engine/window/DesktopWindowModule.h"

#include "engine/audio/OpenAlDevice.h"
#include "engine/debugpanel/WindowDebugPanel.h"
#include "engine/platform/SdlGameControllers.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/render/post/PostEffects.h"

namespace engine {
namespace {

// SDL2 for the window, its input and controllers; OpenGL for drawing; OpenAL Soft for sound.
class DesktopWindowModule final : public WindowModule {
  public:
    bool DisplayConfigured() const override { return SdlPlatform::DisplayConfigured(); }

    std::unique_ptr<Platform> OpenWindow(const WindowOptions& options) override {
        return std::make_unique<SdlPlatform>(options);
    }

    void Attach(Engine& engine, Platform& window, bool debugPanel) override {
        // Only ever given a window this module opened.
        auto& sdl = static_cast<SdlPlatform&>(window);
        // The renderer comes first, since the effects go into its post chain and the panel is
        // attached with it.
        Renderer& renderer = Renderer::Attach(engine, sdl);
        post::AddPostEffects(renderer.postChain());
        if (debugPanel) WindowDebugPanel::Attach(engine, sdl, renderer);
    }

    std::unique_ptr<AudioDevice> OpenAudio(std::string& error) override {
        return OpenAlDevice::OpenDefault(error);
    }

    std::unique_ptr<AudioDevice> OpenLoopbackAudio(int sampleRate, std::string& error) override {
        return OpenAlDevice::OpenLoopback(sampleRate, error);
    }

    std::unique_ptr<GameControllers> OpenControllers() override {
        return SdlGameControllers::Open();
    }
};

}  // namespace

WindowModule& LinkedWindowModule() {
    static DesktopWindowModule module;
    return module;
}

}  // namespace engine

engine::WindowModule* hopbrawl_window_module() {
    return &engine::LinkedWindowModule();
}
