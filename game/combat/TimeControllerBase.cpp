#include "game/combat/TimeControllerBase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/GameEvents.h"
#include "game/core/GameplayEvents.h"

namespace CleanProject {

void TimeControllerBase::OnSubscribeEvents() {
    GameEvents::GameStart += {this, &TimeControllerBase::GameStart};
    GameplayEvents::Slowmotion += {this, &TimeControllerBase::Slowmotion};
}

void TimeControllerBase::OnUnsubscribeEvents() {
    GameEvents::GameStart -= {this, &TimeControllerBase::GameStart};
    GameplayEvents::Slowmotion -= {this, &TimeControllerBase::Slowmotion};
}

void TimeControllerBase::Slowmotion(float length) {
    // A negative or endless ramp would hold game time at a standstill until the next match.
    if (!std::isfinite(length) || length < 0) {
        engine::Debug::LogWarningf("Slowmotion: a length of {} s is refused", length);
        return;
    }
    _slowdownTime = length;
    slowdownTimer = 0;
    DoSlowmotion(0.01f);
}

void TimeControllerBase::DoSlowmotion(float slowdownFactor) {
    engine::Time::SetTimeScale(slowdownFactor);
    engine::Time::SetFixedDeltaTime(engine::Time::timeScale() * kPhysicsStepAtNormalSpeed);
}

void TimeControllerBase::OnTick(float) {
    // A paused game holds game time from the next frame on, whoever paused it, and the ramp
    // waits with it, so play resumes exactly where it stopped.
    engine::Engine::Current().time().held = GameEvents::gamePaused;
    if (GameEvents::gamePaused) return;
    if (engine::Time::timeScale() >= _defaultTimeScale) return;
    slowdownTimer += static_cast<float>(engine::Time::unscaledDeltaTime());
    // A zero length divides to infinity, which the clamp turns into normal speed at once.
    const float ramp = slowdownTimer / _slowdownTime;
    engine::Time::SetTimeScale(std::clamp(ramp, 0.0f, _defaultTimeScale));
    engine::Time::SetFixedDeltaTime(engine::Time::timeScale() * kPhysicsStepAtNormalSpeed);
}

void TimeControllerBase::GameStart() {
    engine::Time::SetTimeScale(_defaultTimeScale);
    engine::Time::SetFixedDeltaTime(_defaultTimeScale * kPhysicsStepAtNormalSpeed);
}

}  // namespace CleanProject
