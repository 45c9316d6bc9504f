#pragma once

#include "engine/core/FrameSubsystem.h"
#include "engine/debugpanel/DebugPanel.h"

namespace engine {

class Engine;
class Renderer;
class SdlPlatform;

// The debug panel in a window: it takes the window's pointer stream before the game does,
// opens and closes on F1 (or the held corner), is laid out before Update so that its controls
// act where the interface's buttons would, and is drawn by the renderer over everything else.
class WindowDebugPanel final : public FrameSubsystem {
  public:
    // Puts the panel on this window and renderer, closed. Throws std::runtime_error when the
    // panel's drawing cannot start on the window's OpenGL context.
    static WindowDebugPanel& Attach(Engine& engine, SdlPlatform& window, Renderer& renderer);
    // The panel of the running engine; null without a window.
    static WindowDebugPanel* Find();

    WindowDebugPanel() = default;
    ~WindowDebugPanel() override;

    DebugPanel& panel() { return panel_; }
    const DebugPanel& panel() const { return panel_; }

    void BeforeUpdate() override;

  private:
    void Connect(Engine& engine, SdlPlatform& window, Renderer& renderer);
    void Draw();

    DebugPanel panel_;
    Engine* engine_ = nullptr;
    SdlPlatform* window_ = nullptr;
    int overlay_ = 0;
    bool backends_ = false;
};

}  // namespace engine
