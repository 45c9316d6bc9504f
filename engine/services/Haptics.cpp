#include "engine/services/Haptics.h"

#include <algorithm>

#include <SDL2/SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/services/RecordKeeping.h"

namespace engine {

Haptics& Haptics::Current() {
    return Engine::Current().Subsystem<Haptics>();
}

Haptics::~Haptics() {
    CloseAll();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Haptics::Refresh() {
    if (unavailable_) return;
    if (!started_ && !Engine::Current().platform().controllers()) {
        unavailable_ = true;
        return;
    }
    if (!started_) {
        // Counted by SDL: a window backend that also uses controllers is not disturbed.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            unavailable_ = true;
            return;
        }
        started_ = true;
    }
    // Without an event loop of ours, this is what notices plugging and unplugging.
    SDL_GameControllerUpdate();
    std::erase_if(controllers_, [](const Controller& c) {
        if (SDL_GameControllerGetAttached(c.handle)) return false;
        SDL_GameControllerClose(c.handle);
        return true;
    });
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        if (!SDL_IsGameController(i)) continue;
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
        const bool known = std::any_of(controllers_.begin(), controllers_.end(),
                                       [id](const Controller& c) { return c.instanceId == id; });
        if (known) continue;
        if (SDL_GameController* handle = SDL_GameControllerOpen(i)) {
            controllers_.push_back({id, handle});
        }
    }
}

void Haptics::CloseAll() {
    for (const Controller& c : controllers_)
        SDL_GameControllerClose(c.handle);
    controllers_.clear();
}

bool Haptics::IsSupported() {
    Refresh();
    return std::any_of(controllers_.begin(), controllers_.end(),
                       [](const Controller& c) { return SDL_GameControllerHasRumble(c.handle); });
}

std::pair<std::uint16_t, std::uint16_t> Haptics::MotorStrengths(float intensity, float sharpness) {
    const float amplitude = std::clamp(intensity, 0.0f, 1.0f);
    const float high = std::clamp(sharpness, 0.0f, 1.0f);
    auto scale = [](float share) { return static_cast<std::uint16_t>(share * 65535.0f + 0.5f); };
    return {scale(amplitude * (1 - high)), scale(amplitude * high)};
}

void Haptics::TransientHaptic(float intensity, float sharpness, bool allowRumble,
                              Behaviour* /*host*/, int controllerIndex) {
    HapticRequest request{intensity,
                          sharpness,
                          allowRumble,
                          controllerIndex,
                          Engine::HasCurrent() ? Time::time() : 0.0,
                          0};
    if (allowRumble) {
        Refresh();
        const auto [low, high] = MotorStrengths(intensity, sharpness);
        for (std::size_t i = 0; i < controllers_.size(); ++i) {
            if (controllerIndex >= 0 && static_cast<std::size_t>(controllerIndex) != i) continue;
            if (SDL_GameControllerRumble(controllers_[i].handle, low, high,
                                         kTransientMilliseconds) == 0) {
                ++request.rumbled;
            }
        }
    }
    KeepRecord(requests_, request);
}

}  // namespace engine
