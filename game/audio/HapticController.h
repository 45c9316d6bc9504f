#pragma once

#include "game/core/ControllerBase.h"

namespace CleanProject {

// Turns the Haptic event into short vibrations: the intensity scaled down, one fixed sharpness,
// and requests that come too close after the last accepted one dropped.
class HapticController : public ControllerBase {
  public:
    static constexpr float kIntensityScale = 0.1f;
    static constexpr float kSharpness = 0.2f;
    // Requests at most this long after the last accepted one are dropped.
    static constexpr double kMinInterval = 0.05;

    void OnInit() override;
    void OnSubscribeEvents() override;
    void OnUnsubscribeEvents() override;

    void Haptick(float intensity);
    // The same at a given game time, which is what the rate limit decides on.
    void HaptickAt(float intensity, double now);

    bool enabled() const { return _enabled; }
    double lastHapticTime() const { return _lastHapticTime; }

  private:
    bool _enabled = true;
    // Game time in the engine's precision: at float precision, whether two requests 0.05 s apart
    // count as too close would depend on how far into the run they come.
    double _lastHapticTime = 0;
};

}  // namespace CleanProject
