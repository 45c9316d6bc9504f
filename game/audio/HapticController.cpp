/*
 * Passes haptic events on to the device at a limited rate. The event handler adds the current game
 * time, and the timed variant decides whether the request goes through.
 */
#include "game/audio/HapticController.h"

#include "engine/core/Time.h"
#include "engine/services/Haptics.h"
#include "game/core/GameplayEvents.h"

namespace CleanProject {
namespace {

// Slack for the rounding of the clock, so that exactly the window is always "too close".
constexpr double kTimeSlack = 1e-9;

}  // namespace

void HapticController::OnInit() {
    _enabled = engine::Haptics::Current().IsSupported();
}

void HapticController::OnSubscribeEvents() {
    GameplayEvents::Haptic += {this, &HapticController::Haptick};
}

void HapticController::OnUnsubscribeEvents() {
    GameplayEvents::Haptic -= {this, &HapticController::Haptick};
}

void HapticController::Haptick(float intensity) {
    HaptickAt(intensity, engine::Time::time());
}

void HapticController::HaptickAt(float intensity, double now) {
    // With the last accepted request at 1.00, one at 1.05 is dropped and one at 1.06 passes.
    if (now - _lastHapticTime <= kMinInterval + kTimeSlack) return;
    // Recorded even when vibration is unsupported, so the rate limit behaves the same on every
    // device.
    _lastHapticTime = now;
    if (_enabled) {
        engine::Haptics::Current().TransientHaptic(intensity * kIntensityScale, kSharpness, true,
                                                   this, -1);
    }
}

}  // namespace CleanProject
