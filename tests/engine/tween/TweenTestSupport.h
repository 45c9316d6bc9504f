/*
 * Gives the tween tests a plain struct to animate and a fixture that makes scene objects and
 * reaches the current tween manager.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/tween/Tween.h"
#include "tests/support/EngineFixture.h"

namespace tween_test {

// A target that is not a scene object: the library is generic over what it animates.
struct Dial {
    float value = 0;
    engine::Color color{0.2f, 0.4f, 0.6f, 1};
    std::string text;
    std::shared_ptr<engine::Lifetime> lifetime = std::make_shared<engine::Lifetime>();

    engine::TweenTarget target() { return engine::TweenTarget::Key(this, lifetime); }

    // Both callbacks hold this, and the target is keyed on the same address, so a Dial must stay
    // where it is, neither copied nor moved, while its tween runs.
    engine::Tween To(float end, float duration) {
        return engine::Tween::To<float>(
            target(), [this] { return value; }, [this](const float& v) { value = v; }, end,
            duration);
    }
};

class TweenTest : public testing_support::EngineTest {
  protected:
    engine::Transform* Make(const std::string& name = "Target") {
        return engine::GameObject::Create(name)->transform();
    }
    engine::TweenManager& manager() { return engine::TweenManager::Current(); }
};

}  // namespace tween_test
