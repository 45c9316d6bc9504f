#pragma once

#include <cstdint>

namespace engine {

// The game controllers attached to the machine, for their rumble motors. The real ones come from
// the window module (WindowModule::OpenControllers).
class GameControllers {
  public:
    virtual ~GameControllers() = default;

    // Opens newly attached controllers and forgets detached ones.
    virtual void Refresh() = 0;
    virtual int count() const = 0;
    virtual bool CanRumble(int index) const = 0;
    // Both motors' strengths for the time given; true when the controller took it.
    virtual bool Rumble(int index, std::uint16_t low, std::uint16_t high,
                        std::uint32_t milliseconds) = 0;
};

}  // namespace engine
