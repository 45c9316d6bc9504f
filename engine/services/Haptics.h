#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/FrameSubsystem.h"
#include "engine/platform/GameControllers.h"

namespace engine {

class Behaviour;

// One transient request as the haptics back-end received it.
struct HapticRequest {
    float intensity = 0;
    float sharpness = 0;
    bool allowRumble = false;
    int controllerIndex = -1;
    double time = 0;  // game time of the request
    int rumbled = 0;  // controllers that rumbled for it
};

// Haptics on this machine: a game controller's rumble. Supported while at least one attached
// game controller can rumble; the controller subsystem is started on first use and needs no
// display. If it cannot start, haptics are simply unsupported. Every request is recorded,
// supported or not.
class Haptics final : public FrameSubsystem {
  public:
    static constexpr SubsystemOrder kOrder = SubsystemOrder::Haptics;

    // How long one transient request rumbles.
    static constexpr std::uint32_t kTransientMilliseconds = 50;

    static Haptics& Current();

    Haptics() = default;
    ~Haptics() override;
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    bool IsSupported();
    // intensity and sharpness in [0, 1] (clamped); sharpness moves the strength from the low to
    // the high-frequency motor. controllerIndex -1 means every controller. The host is where a
    // phone's service would run its own routines; a controller times its rumble itself.
    void TransientHaptic(float intensity, float sharpness, bool allowRumble, Behaviour* host,
                         int controllerIndex);

    // The latest requests (see KeepRecord).
    const std::vector<HapticRequest>& requests() const { return requests_; }

    // The two motor strengths (low, high frequency) a request asks for.
    static std::pair<std::uint16_t, std::uint16_t> MotorStrengths(float intensity, float sharpness);

  private:
    // The controllers as they are now; null when there are none to look for.
    GameControllers* Refresh();

    bool unavailable_ = false;
    std::unique_ptr<GameControllers> controllers_;
    std::vector<HapticRequest> requests_;
};

}  // namespace engine
