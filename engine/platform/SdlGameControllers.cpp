/*
 * Keeps a list of open SDL controllers and sends rumble to them by list position. The list is
 * empty until the first Refresh, and a later one may shift positions when it drops a controller,
 * so an index holds only until then.
 */
#include "engine/platform/SdlGameControllers.h"

#include <algorithm>

#include <SDL2/SDL.h>

namespace engine {

std::unique_ptr<SdlGameControllers> SdlGameControllers::Open() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return nullptr;
    return std::unique_ptr<SdlGameControllers>(new SdlGameControllers());
}

SdlGameControllers::~SdlGameControllers() {
    for (const Controller& c : controllers_)
        SDL_GameControllerClose(c.handle);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlGameControllers::Refresh() {
    // Without an event loop of ours, this is what notices plugging and unplugging.
    SDL_GameControllerUpdate();
    // The handle is closed inside the predicate, since erasing the entry alone would leave it
    // open.
    std::erase_if(controllers_, [](const Controller& c) {
        if (SDL_GameControllerGetAttached(c.handle)) return false;
        SDL_GameControllerClose(c.handle);
        return true;
    });
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        if (!SDL_IsGameController(i)) continue;
        // Device indexes shift as controllers come and go; the instance id does not, so it
        // identifies those already open.
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
        const bool known = std::any_of(controllers_.begin(), controllers_.end(),
                                       [id](const Controller& c) { return c.instanceId == id; });
        if (known) continue;
        // One that fails to open is not listed, so the next Refresh tries it again.
        if (SDL_GameController* handle = SDL_GameControllerOpen(i)) {
            controllers_.push_back({id, handle});
        }
    }
}

bool SdlGameControllers::CanRumble(int index) const {
    // A negative index becomes a huge one in the cast, so at() throws for it too.
    return SDL_GameControllerHasRumble(controllers_.at(static_cast<std::size_t>(index)).handle);
}

bool SdlGameControllers::Rumble(int index, std::uint16_t low, std::uint16_t high,
                                std::uint32_t milliseconds) {
    return SDL_GameControllerRumble(controllers_.at(static_cast<std::size_t>(index)).handle, low,
                                    high, milliseconds) == 0;
}

}  // namespace engine
