#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/GameControllers.h"

struct _SDL_GameController;

namespace engine {

// SDL's game controllers. The controller subsystem is started here and needs no display; it is
// counted by SDL, so a window that also uses controllers is not disturbed.
class SdlGameControllers final : public GameControllers {
  public:
    // Null when the controller subsystem cannot start.
    static std::unique_ptr<SdlGameControllers> Open();
    ~SdlGameControllers() override;
    SdlGameControllers(const SdlGameControllers&) = delete;
    SdlGameControllers& operator=(const SdlGameControllers&) = delete;

    void Refresh() override;
    int count() const override { return static_cast<int>(controllers_.size()); }
    bool CanRumble(int index) const override;
    bool Rumble(int index, std::uint16_t low, std::uint16_t high,
                std::uint32_t milliseconds) override;

  private:
    struct Controller {
        std::int32_t instanceId;
        _SDL_GameController* handle;
    };
    SdlGameControllers() = default;

    std::vector<Controller> controllers_;
};

}  // namespace engine
