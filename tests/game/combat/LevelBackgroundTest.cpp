/*
 * Builds a small level by hand, with one spectator and one cloud, and drives it through
 * Level::OnTick, which passes the step on to the parts in its updatables list. The tests run a
 * frame first, so that the engine's clock has moved, then tick once and compare local positions
 * with worked-out values.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "game/combat/Level.h"
#include "game/combat/LevelBGAudience.h"
#include "game/combat/LevelBGClouds.h"
#include "game/core/EventHubs.h"
#include "game/core/GameEvents.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;

namespace {

class LevelBackgroundTest : public testing_support::EngineTest {
  protected:
    LevelBackgroundTest() {
        CleanProject::ResetEventHubs();
        GameObject* root = GameObject::Create("level");
        level = root->AddComponent<CleanProject::Level>();
        audience = root->AddComponent<CleanProject::LevelBGAudience>();
        clouds = root->AddComponent<CleanProject::LevelBGClouds>();
        spectator = GameObject::Create("fan", root->transform())->transform();
        spectator->SetLocalPosition({2, 0, 0});
        cloud = GameObject::Create("cloud", root->transform())->transform();
        // Just 0.1 short of 437, so that a single small step makes it wrap.
        cloud->SetLocalPosition({0, 30, 436.9f});
        audience->_audience.emplace_back(spectator);
        clouds->_clouds.emplace_back(cloud);
        // The level's tick reaches the two parts through this list; left out of it, they would
        // stand still.
        level->updatables = {audience, clouds};
    }
    ~LevelBackgroundTest() override { CleanProject::ResetEventHubs(); }

    CleanProject::Level* level;
    CleanProject::LevelBGAudience* audience;
    CleanProject::LevelBGClouds* clouds;
    engine::Transform* spectator;
    engine::Transform* cloud;
};

TEST_F(LevelBackgroundTest, CloudsDriftAndWrapBackByFourHundred) {
    Frames(1);
    level->OnTick(0.1f);  // 0.5 units forward takes it past 437
    // 436.9 + 0.5 = 437.4, less 400 is 37.4: the overshoot is kept, so the drift shows no jump in
    // spacing.
    EXPECT_NEAR(cloud->localPosition().z, 37.4f, 1e-3f);
    EXPECT_FLOAT_EQ(cloud->localPosition().y, 30);
}

TEST_F(LevelBackgroundTest, SpectatorsBobWithAPhaseSetByTheirPlace) {
    Frames(1);
    // Read after the frame and before the tick, so that the expected sine uses the same time as
    // the bob. The 2 added to the phase is the spectator's x.
    const float t = static_cast<float>(engine::Time::time());
    const float step = static_cast<float>(engine::Time::deltaTime());
    level->OnTick(step);
    EXPECT_NEAR(spectator->localPosition().y, std::sin(t * 20 + 2) * step, 1e-6f);
    EXPECT_FLOAT_EQ(spectator->localPosition().x, 2);
}

TEST_F(LevelBackgroundTest, APauseHoldsTheWholeBackground) {
    CleanProject::GameEvents::GamePaused();
    Frames(1);
    // A whole second would carry the cloud 5 units, past the wrap, so an unchanged position means
    // that the tick was held.
    level->OnTick(1);
    EXPECT_FLOAT_EQ(cloud->localPosition().z, 436.9f);
    EXPECT_FLOAT_EQ(spectator->localPosition().y, 0);
}

}  // namespace
