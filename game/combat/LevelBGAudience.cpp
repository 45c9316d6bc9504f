/*
 * Bobs the crowd by nudging each spectator's local height on every tick.
 */
#include "game/combat/LevelBGAudience.h"

#include <cmath>

#include "engine/core/Time.h"

namespace CleanProject {

void LevelBGAudience::OnTick(float) {
    const float t = static_cast<float>(engine::Time::time());
    const float step = static_cast<float>(engine::Time::deltaTime());
    for (const auto& ref : _audience) {
        engine::Transform* spectator = ref.get();
        if (!spectator) continue;
        engine::Vector3 p = spectator->localPosition();
        // The sine acts as a speed, so the height swings through about 2 / 20 = 0.1 units.
        p.y += std::sin(t * 20 + p.x) * step;
        spectator->SetLocalPosition(p);
    }
}

}  // namespace CleanProject
