/*
 * Attaches a virtual joystick to SDL and appends each rumble command sent to it to a public list,
 * in order of arrival. Construction may fail quietly, so a test checks that the pad is attached
 * before relying on it.
 */
#pragma once

#include <utility>
#include <vector>

#include <SDL2/SDL.h>

namespace testing_support {

// A game controller that SDL believes is plugged in, recording what its motors are told.
class VirtualPad {
  public:
    VirtualPad() {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
        started_ = true;
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "hopbrawl test pad";
        // SDL hands this pointer back to the rumble callback, so the object must stay at its
        // address while attached.
        desc.userdata = this;
        desc.Rumble = [](void* self, Uint16 low, Uint16 high) {
            static_cast<VirtualPad*>(self)->rumbles.emplace_back(low, high);
            return 0;
        };
        index_ = SDL_JoystickAttachVirtualEx(&desc);
    }
    ~VirtualPad() {
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
        if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    bool attached() const { return index_ >= 0; }
    void Detach() {
        SDL_JoystickDetachVirtual(index_);
        // The negative index makes the destructor skip a second detach.
        index_ = -1;
    }

    std::vector<std::pair<Uint16, Uint16>> rumbles;  // stop commands (0, 0) included

  private:
    bool started_ = false;
    int index_ = -1;
};

}  // namespace testing_support
