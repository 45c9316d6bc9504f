/*
 * Turns a haptic request into two motor strengths, plays it on the attached controllers and logs
 * it whatever the outcome. IsSupported and TransientHaptic both reach the hardware through
 * Refresh, which opens the controllers once, refreshes them on each later call and gives null when
 * they could not be opened.
 */
#include "engine/services/Haptics.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/WindowModule.h"
#include "engine/services/RecordKeeping.h"

namespace engine {

Haptics& Haptics::Current() {
    return Engine::Current().Subsystem<Haptics>();
}

Haptics::~Haptics() = default;

GameControllers* Haptics::Refresh() {
    // A failed opening is remembered for the life of the object, so later requests do not search
    // for the window module again.
    if (unavailable_) return nullptr;
    if (!controllers_) {
        std::string error;
        WindowModule* module =
            Engine::Current().platform().controllers() ? FindWindowModule(error) : nullptr;
        if (module) controllers_ = module->OpenControllers();
        if (!controllers_) {
            unavailable_ = true;
            return nullptr;
        }
    }
    controllers_->Refresh();
    return controllers_.get();
}

bool Haptics::IsSupported() {
    GameControllers* controllers = Refresh();
    if (!controllers) return false;
    for (int i = 0; i < controllers->count(); ++i) {
        if (controllers->CanRumble(i)) return true;
    }
    return false;
}

std::pair<std::uint16_t, std::uint16_t> Haptics::MotorStrengths(float intensity, float sharpness) {
    const float amplitude = std::clamp(intensity, 0.0f, 1.0f);
    const float high = std::clamp(sharpness, 0.0f, 1.0f);
    // Adding 0.5 before the truncating cast rounds to nearest; a full share gives 65535.5, which
    // still fits as 65535. Intensity 0.8 with sharpness 0.25 splits into shares 0.6 and 0.2, so
    // low 39321 and high 13107.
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
        const auto [low, high] = MotorStrengths(intensity, sharpness);
        GameControllers* controllers = Refresh();
        for (int i = 0; controllers && i < controllers->count(); ++i) {
            // An index past the last controller matches none, which leaves rumbled at 0.
            if (controllerIndex >= 0 && controllerIndex != i) continue;
            if (controllers->Rumble(i, low, high, kTransientMilliseconds)) ++request.rumbled;
        }
    }
    // Stored last, so that the copy kept carries the final rumbled count.
    KeepRecord(requests_, request);
}

}  // namespace engine
