#include "engine/platform/SdlPlatform.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include <fmt/format.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {
namespace {

// A window smaller than this has no room for the interface's buttons.
constexpr int kMinWindowSide = 200;
// Frames measured before deciding whether the swap waits for the display, after the first
// few.
constexpr int kVsyncWarmUpFrames = 10;
constexpr int kVsyncProbeFrames = 30;
// A display refreshing at 90 Hz or slower; faster ones are paced by the timer.
constexpr double kLongestRefresh = 1.0 / 90.0;

bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

std::optional<Key> KeyOf(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(code - SDLK_a);
    if (code >= SDLK_0 && code <= SDLK_9) {
        return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
    }
    if (code >= SDLK_F1 && code <= SDLK_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    }
    switch (code) {
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
            return Key::Return;
        case SDLK_KP_ENTER:
            return Key::KeypadEnter;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        default:
            return std::nullopt;
    }
}

std::optional<Key> KeyOfButton(std::uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return Key::Right;
        case SDL_CONTROLLER_BUTTON_A:
            return Key::Return;
        case SDL_CONTROLLER_BUTTON_START:
            return Key::Escape;
        default:
            return std::nullopt;
    }
}

template <class T>
std::vector<T> Drain(std::vector<T>& from, std::vector<T>& injected) {
    std::vector<T> out;
    out.swap(from);
    out.insert(out.end(), injected.begin(), injected.end());
    injected.clear();
    return out;
}

}  // namespace

bool SdlPlatform::DisplayConfigured() {
    return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("SDL_VIDEODRIVER");
}

SdlPlatform::SdlPlatform(Options options) : options_(std::move(options)) {
    if (options_.fps <= 0) throw PlatformError("frames per second must be positive");
    // The game catches interrupts itself, to quit in order.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A finger is the pointer already; SDL's mouse made of it would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Only the displays named; SDL would otherwise fall back to drawing off screen when they
    // cannot be reached. A driver named in SDL_VIDEODRIVER still wins (benchmarks ask for the
    // off-screen one).
    std::string drivers;
    if (Set("DISPLAY")) drivers = "x11";
    if (Set("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw PlatformError(fmt::format("cannot open video: {}", SDL_GetError()));
    }
    // Without controllers the game still runs; only the pad is missing.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The world is drawn into a target of its own; the window needs no depth of its own.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    const ScreenSize size = options_.size;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, size.width, size.height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_VIDEO);
        throw PlatformError(fmt::format("cannot open a window: {}", why));
    }
    SDL_SetWindowMinimumSize(window_, kMinWindowSide, kMinWindowSide);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_ || epoxy_gl_version() < 33) {
        const std::string why = context_
                                    ? fmt::format("the driver offers OpenGL {}.{}",
                                                  epoxy_gl_version() / 10, epoxy_gl_version() % 10)
                                    : std::string(SDL_GetError());
        if (context_) SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_VIDEO);
        throw PlatformError(fmt::format("OpenGL 3.3 is not available: {}", why));
    }
    if (options_.paced) {
        vsync_ = SDL_GL_SetSwapInterval(1) == 0 ? Vsync::Measuring : Vsync::Missing;
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    UpdateScreenSize();
    lastStep_ = SDL_GetPerformanceCounter();
    lastPresent_ = lastStep_;
    nextPresent_ = lastStep_;
}

SdlPlatform::~SdlPlatform() {
#if defined(__SANITIZE_ADDRESS__)
    // The game is gone by now; what is left belongs to the display and GL drivers, which keep
    // their memory until the process ends and are often unloaded before the check at exit
    // could even name them. Checking here finds the game's own leaks and only those.
    __lsan_do_leak_check();
#endif
    for (SDL_GameController* pad : controllers_)
        SDL_GameControllerClose(pad);
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_VIDEO);
}

double SdlPlatform::NextRealStep() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double step =
        static_cast<double>(now - lastStep_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastStep_ = now;
    return step;
}

std::vector<PointerEvent> SdlPlatform::PollPointer() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (eventHook_ && eventHook_(event)) continue;
        HandleEvent(event);
    }
    if (toggleFullscreen_) {
        toggleFullscreen_ = false;
        SetFullscreen(!fullscreen());
    }
    UpdateScreenSize();
    std::vector<PointerEvent> events = Drain(pointer_, injected_);
    return pointerFilter_ ? pointerFilter_(std::move(events)) : events;
}

void SdlPlatform::InjectKey(KeyEvent event) {
    if (event.key == Key::F11 && event.pressed) toggleFullscreen_ = !toggleFullscreen_;
    injectedKeys_.push_back(event);
}

std::vector<KeyEvent> SdlPlatform::PollKeys() {
    return Drain(keys_, injectedKeys_);
}

void SdlPlatform::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quitRequested_ = true;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (!event.key.repeat) HandleKey(event.key.keysym.sym, event.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                PointerAt(event.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Press
                                                            : PointerAction::Release,
                          static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                PointerAt(PointerAction::Move, static_cast<float>(event.motion.x),
                          static_cast<float>(event.motion.y));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Only the first finger down is the pointer, until it is lifted.
            if (event.type == SDL_FINGERDOWN && !primaryFinger_) {
                primaryFinger_ = event.tfinger.fingerId;
            }
            if (!primaryFinger_ || *primaryFinger_ != event.tfinger.fingerId) break;
            int w = 0, h = 0;
            SDL_GetWindowSize(window_, &w, &h);
            const PointerAction action = event.type == SDL_FINGERDOWN ? PointerAction::Press
                                         : event.type == SDL_FINGERUP ? PointerAction::Release
                                                                      : PointerAction::Move;
            PointerAt(action, event.tfinger.x * static_cast<float>(w),
                      event.tfinger.y * static_cast<float>(h));
            if (event.type == SDL_FINGERUP) primaryFinger_.reset();
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
                controllers_.push_back(pad);
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
                SDL_Joystick* stick = SDL_GameControllerGetJoystick(*it);
                if (stick && SDL_JoystickInstanceID(stick) == event.cdevice.which) {
                    SDL_GameControllerClose(*it);
                    controllers_.erase(it);
                    break;
                }
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            HandleControllerButton(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        default:
            break;
    }
}

void SdlPlatform::HandleKey(SDL_Keycode code, bool pressed) {
    const std::optional<Key> key = KeyOf(code);
    if (!key) return;
    if (*key == Key::F11 && pressed) SetFullscreen(!fullscreen());
    keys_.push_back({*key, pressed});
}

void SdlPlatform::HandleControllerButton(std::uint8_t button, bool pressed) {
    if (const std::optional<Key> key = KeyOfButton(button)) keys_.push_back({*key, pressed});
}

void SdlPlatform::PointerAt(PointerAction action, float windowX, float windowY) {
    // Window points to drawable pixels (they differ on high-density screens), origin moved to
    // the bottom-left corner, at the centre of the pixel.
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const float sx = w > 0 ? static_cast<float>(screen_.width) / static_cast<float>(w) : 1.0f;
    const float sy = h > 0 ? static_cast<float>(screen_.height) / static_cast<float>(h) : 1.0f;
    const float x = (windowX + 0.5f) * sx;
    const float y = static_cast<float>(screen_.height) - (windowY + 0.5f) * sy;
    pointer_.push_back({action, x, y});
}

void SdlPlatform::UpdateScreenSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // A minimised window reports no area; the game keeps the size it had.
    if (w > 0 && h > 0) screen_ = {w, h};
}

std::string SdlPlatform::Resize(ScreenSize size) {
    if (size.width < 1 || size.height < 1 || size.width > kMaxScreenSide ||
        size.height > kMaxScreenSide) {
        return fmt::format("a window is 1 to {} pixels a side, not {} x {}", kMaxScreenSide,
                           size.width, size.height);
    }
    if (fullscreen()) SetFullscreen(false);
    int w = 0, h = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    const float density = w > 0 && dw > 0 ? static_cast<float>(dw) / static_cast<float>(w) : 1.0f;
    SDL_SetWindowSize(window_, static_cast<int>(static_cast<float>(size.width) / density),
                      static_cast<int>(static_cast<float>(size.height) / density));
    UpdateScreenSize();
    return {};
}

bool SdlPlatform::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlPlatform::SetFullscreen(bool on) {
    if (on == fullscreen()) return;
    if (on) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Without a window manager (a bare X server) nobody gives the window its size back.
    if (!on && windowedWidth_ > 0) SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
}

void SdlPlatform::Present() {
    if (beforePresent_) beforePresent_();
    SDL_GL_SwapWindow(window_);
    Pace();
}

void SdlPlatform::Pace() {
    if (!options_.paced) return;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    std::uint64_t now = SDL_GetPerformanceCounter();
    const double interval = static_cast<double>(now - lastPresent_) / frequency;
    lastPresent_ = now;
    if (vsync_ == Vsync::Measuring) {
        // Some drivers accept a swap interval and still return at once (a virtual X server).
        // A swap that waits for the display never shows two frames closer than a refresh; the
        // first frames are left out, as they wait for shaders and the font instead.
        if (++measuredFrames_ > kVsyncWarmUpFrames) {
            shortestInterval_ = std::min(shortestInterval_, interval);
        }
        if (measuredFrames_ >= kVsyncWarmUpFrames + kVsyncProbeFrames) {
            vsync_ = shortestInterval_ >= kLongestRefresh ? Vsync::Working : Vsync::Missing;
            nextPresent_ = now;
        }
        return;
    } else if (vsync_ == Vsync::Working && interval < kLongestRefresh) {
        // Slow frames hid a swap that does not wait; the timer paces from now on.
        vsync_ = Vsync::Missing;
        nextPresent_ = now;
    }
    if (vsync_ == Vsync::Working) return;
    // Each frame's slot follows the last one's, so a sleep that runs long is made up in the
    // next frame and the rate holds; a frame late by more than a slot starts the count again.
    const auto slot = static_cast<std::uint64_t>(frequency / options_.fps);
    nextPresent_ += slot;
    if (now > nextPresent_ + slot) nextPresent_ = now;
    if (now < nextPresent_) {
        std::this_thread::sleep_for(
            std::chrono::duration<double>(static_cast<double>(nextPresent_ - now) / frequency));
        lastPresent_ = SDL_GetPerformanceCounter();
    }
}

}  // namespace engine
