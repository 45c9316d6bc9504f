#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/platform/WindowModule.h"

namespace engine {

// A resizable SDL2 window with an OpenGL 3.3 core context, on the real clock. The mouse's left
// button and the first finger on a touch screen are the primary pointer; keys and a game
// controller's buttons arrive as keys (d-pad and shoulders as Left and Right, A as Return,
// Start as Escape). F11 toggles desktop fullscreen. Frames are paced by the display's vertical
// sync where the driver gives one, else by sleeping to the frame rate asked for.
class SdlPlatform final : public Platform {
  public:
    using Options = WindowOptions;
    // Sees every event before the game does; returns true to keep it from the game (a debug
    // panel under the pointer).
    using EventHook = std::function<bool(const SDL_Event&)>;
    // Sees each frame's pointer changes, the window's and the injected alike, and returns those
    // the game gets (a debug panel keeps the gestures made on it).
    using PointerFilter = std::function<std::vector<PointerEvent>(std::vector<PointerEvent>)>;

    // Whether a display can be reached without starting SDL: DISPLAY or WAYLAND_DISPLAY is set,
    // or SDL_VIDEODRIVER names a driver (SDL would otherwise fall back to drawing off screen).
    static bool DisplayConfigured();

    // Throws PlatformError when there is no video or no OpenGL 3.3.
    explicit SdlPlatform(Options options);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    double NextRealStep() override;
    std::vector<PointerEvent> PollPointer() override;
    std::vector<KeyEvent> PollKeys() override;
    ScreenSize screen() const override { return screen_; }
    bool quitRequested() const override { return quitRequested_; }
    void RequestQuit() override { quitRequested_ = true; }
    void Present() override;
    bool headless() const override { return false; }
    void Inject(PointerEvent event) override { injected_.push_back(event); }
    // A scripted F11 toggles fullscreen as the real key does, in the frame it is pressed in.
    void InjectKey(KeyEvent event) override;
    std::string Resize(ScreenSize size) override;

    SDL_Window* window() const { return window_; }
    SDL_GLContext glContext() const { return context_; }
    bool fullscreen() const;
    void SetFullscreen(bool on);
    // Whether frames wait for the display rather than for a timer.
    bool vsync() const { return vsync_ == Vsync::Working; }

    void SetEventHook(EventHook hook) { eventHook_ = std::move(hook); }
    void SetPointerFilter(PointerFilter filter) { pointerFilter_ = std::move(filter); }
    // Runs right before the frame is shown: the renderer finishes the frame here, after the
    // immediate-mode pass.
    void SetBeforePresent(std::function<void()> hook) { beforePresent_ = std::move(hook); }

  private:
    enum class Vsync { Missing, Measuring, Working };

    void HandleEvent(const SDL_Event& event);
    void HandleKey(SDL_Keycode code, bool pressed);
    void HandleControllerButton(std::uint8_t button, bool pressed);
    void PointerAt(PointerAction action, float windowX, float windowY);
    void UpdateScreenSize();
    void Pace();

    Options options_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    ScreenSize screen_;
    std::atomic<bool> quitRequested_ = false;
    std::vector<PointerEvent> pointer_;
    std::vector<KeyEvent> keys_;
    std::vector<PointerEvent> injected_;
    std::vector<KeyEvent> injectedKeys_;
    std::vector<SDL_GameController*> controllers_;
    std::optional<SDL_FingerID> primaryFinger_;
    bool toggleFullscreen_ = false;
    int windowedWidth_ = 0, windowedHeight_ = 0;  // the size before fullscreen
    EventHook eventHook_;
    PointerFilter pointerFilter_;
    std::function<void()> beforePresent_;

    std::uint64_t lastStep_ = 0;
    std::uint64_t lastPresent_ = 0;
    std::uint64_t nextPresent_ = 0;  // the timer's slot for the next frame
    Vsync vsync_ = Vsync::Missing;
    int measuredFrames_ = 0;
    double shortestInterval_ = 1e9;
};

}  // namespace engine
