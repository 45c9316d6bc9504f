// The world effects of the game scene: where each one appears, how it is turned, how long it
// lives, and that they come from pools.
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/Core.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/Enemy.h"
#include "game/combat/Player.h"
#include "game/core/GameEvents.h"
#include "game/core/GameplayEvents.h"
#include "game/presentation/WorldParticlesPlayer.h"
#include "tests/support/GameFixture.h"

namespace {

using CleanProject::GameEvents;
using CleanProject::GameplayEvents;
using CleanProject::WorldParticlesPlayer;
using engine::GameObject;
using engine::Vector3;

// Raises gameplay events and inspects what the effects player shows for them. Instances hang under
// the player's own transform and are switched off when they end, so the tests count active
// children for what is visible and all children for what was ever made.
class WorldParticlesTest : public testing_support::GameTest {
  protected:
    WorldParticlesPlayer& effects() const {
        return *engine::FindObjectOfType<WorldParticlesPlayer>();
    }
    // The live instances of a template, oldest first.
    std::vector<GameObject*> Live(const std::string& name) const {
        std::vector<GameObject*> found;
        for (engine::Transform* child : effects().transform()->children()) {
            GameObject* object = child->gameObject();
            // Inactive children are instances waiting in a pool. The name check works because an
            // instance carries the name of its template.
            if (object->activeSelf() && object->name() == name) found.push_back(object);
        }
        return found;
    }
    // Adds up the live particles of the instance and all its descendants, since an effect can keep
    // its particle systems on child objects. The walk uses an explicit stack; its order does not
    // matter for a sum.
    int Particles(GameObject* instance) const {
        int n = 0;
        std::vector<GameObject*> todo{instance};
        while (!todo.empty()) {
            GameObject* o = todo.back();
            todo.pop_back();
            if (auto* ps = o->GetComponent<engine::ParticleSystem>()) n += ps->particleCount();
            for (engine::Transform* t : o->transform()->children())
                todo.push_back(t->gameObject());
        }
        return n;
    }
    GameObject* confetti() const { return effects()._confettiGO.get(); }
};

void ExpectVector(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3) << what;
}

TEST_F(WorldParticlesTest, TwoPunchesInOneFrameAreTwoBurstsEachGoneASecondLater) {
    // No frame runs between the two punches, so the second needs an instance of its own while the
    // first is still showing.
    GameplayEvents::OnPunch(&player(), {1, 2, 0});
    GameplayEvents::OnPunch(&enemy(), {-1, 3, 0});
    const std::vector<GameObject*> bursts = Live("PunchBurst");
    ASSERT_EQ(bursts.size(), 2u);
    EXPECT_EQ(effects().punchInstances(), 2);
    ExpectVector(bursts[0]->transform()->position(), {1, 2, 0}, "first hit");
    ExpectVector(bursts[1]->transform()->position(), {-1, 3, 0}, "second hit");
    EXPECT_EQ(bursts[0]->transform()->rotation(), engine::Quaternion::identity());
    // A burst has particles only after a frame has simulated it.
    Frames(1);
    EXPECT_GT(Particles(bursts[0]), 0);
    // One frame has already run, so this stops at 59 of the 60 frames in a second with both bursts
    // alive; the next frame ends them.
    GameSeconds(1 - 2.0 / 60);
    EXPECT_EQ(effects().punchInstances(), 2);
    Frames(1);
    EXPECT_EQ(effects().punchInstances(), 0);
    EXPECT_TRUE(Live("PunchBurst").empty());
}

TEST_F(WorldParticlesTest, DashSmokeGoesBelowAndBehindTheDashForTwoSeconds) {
    struct Case {
        int direction;
        float yaw;  // read back in [0, 360)
    };
    // A yaw of 270 degrees points forward along negative x and 90 along positive x, so each puff
    // faces against its dash. The height drops from 5 to 4, one unit below the given point.
    for (const Case c : {Case{1, 270}, Case{-1, 90}}) {
        GameplayEvents::OnStrafe(c.direction, {2, 5, 0});
        // The newest instance is last, so this picks the puff just raised although the one from
        // the previous case is still alive.
        GameObject* smoke = Live("SmokePuff").back();
        ExpectVector(smoke->transform()->position(), {2, 4, 0}, "position");
        ExpectVector(smoke->transform()->eulerAngles(), {0, c.yaw, 0}, "rotation");
        // It blows out behind the fighter: against the dash.
        const Vector3 behind = smoke->transform()->forward();
        EXPECT_NEAR(behind.x, -static_cast<float>(c.direction), 1e-4);
    }
    // Both puffs were raised without a frame between them, so they share their last frame: two are
    // left one frame before 2 s and none after it.
    GameSeconds(2 - 1.0 / 60);
    EXPECT_EQ(effects().smokeBurstInstances(), 2);
    Frames(1);
    EXPECT_EQ(effects().smokeBurstInstances(), 0);
}

TEST_F(WorldParticlesTest, AFallSplashesBelowRolledTowardsItsSideAndOnlyTheOpponentsGetsConfetti) {
    StartLevel();
    Frames(1);
    struct Case {
        bool opponent;
        float x;
        float roll;  // read back in [0, 360)
        bool confetti;
    };
    // A roll of 335 degrees is -25 read back. The last case sits exactly at x = 0 and counts as
    // the right side, giving 25.
    const Case cases[] = {{true, -3, 335, true}, {false, 3, 25, false}, {true, 0, 25, true}};
    for (const Case& c : cases) {
        // Switches off what the previous opponent's fall left on; otherwise the player's own fall
        // would still find confetti active. The handle is tested first because it can be null.
        if (confetti()) confetti()->SetActive(false);
        CleanProject::Player& fallen =
            c.opponent ? static_cast<CleanProject::Player&>(enemy()) : player();
        fallen.transform()->SetPosition({c.x, -18, 0});
        GameplayEvents::PlayerEliminated(&fallen);
        GameObject* splash = Live("EliminationSplash").back();
        // The splash keeps the fighter's x, lies 20 units below the fall, -18 to -38, and is set
        // at a depth of 10.
        ExpectVector(splash->transform()->position(), {c.x, -38, 10},
                     "splash at " + std::to_string(c.x));
        ExpectVector(splash->transform()->eulerAngles(), {0, 0, c.roll},
                     "roll at " + std::to_string(c.x));
        EXPECT_EQ(confetti()->activeSelf(), c.confetti) << c.x;
        EXPECT_EQ(effects().confettiPlaying(), c.confetti) << c.x;
    }
    // No frame passes between the cases, so all three splashes are still alive.
    EXPECT_EQ(effects().elimonationInstances(), 3);
}

TEST_F(WorldParticlesTest, ASpawnFlashesOnlyInLivePlay) {
    GameplayEvents::PlayerSpawned(&player());  // the menu: play is not live
    EXPECT_EQ(effects().spawnInstances(), 0);
    StartLevel();
    Frames(1);
    // The level has started by now, so only the pause can be what suppresses the next flash.
    GameEvents::GamePaused();
    GameplayEvents::PlayerSpawned(&player());
    EXPECT_EQ(effects().spawnInstances(), 0);
    GameEvents::GameUnpaused();
    player().transform()->SetPosition({-4, 6, 0});
    GameplayEvents::PlayerSpawned(&player());
    ASSERT_EQ(effects().spawnInstances(), 1);
    // The flash sits at the fighter's place but one unit further along z.
    ExpectVector(Live("SpawnFlash").back()->transform()->position(), {-4, 6, 1}, "flash");
}

TEST_F(WorldParticlesTest, EffectsOutliveTheLevelAndComeBackFromTheirPoolsWithoutNewObjects) {
    StartLevel();
    Frames(1);
    for (int i = 0; i < 3; ++i)
        GameplayEvents::OnStrafe(1, {0, 5, 0});
    // The level ends and is loaded again while the three puffs are still showing. The ten frames
    // that follow are only a sixth of a second of their two, so they must all survive the change.
    GameEvents::GameOver();
    GameEvents::GameRestart();
    GameEvents::LoadLevel();
    Frames(10);
    EXPECT_EQ(effects().smokeBurstInstances(), 3);
    // Together with the ten frames this passes the two seconds, so the puffs still end on time
    // after the reload.
    GameSeconds(2);
    EXPECT_EQ(effects().smokeBurstInstances(), 0);

    // Busier than any match: the pools hand back the same instances, so no effect is made.
    const int instances = effects().transform()->childCount();
    for (int round = 0; round < 5; ++round) {
        // Four punches and four dashes with no frame between them keep eight effects alive at
        // once, one more puff than the three used before.
        for (int i = 0; i < 4; ++i) {
            GameplayEvents::OnPunch(&player(), {0, 3, 0});
            GameplayEvents::OnStrafe(-1, {0, 5, 0});
        }
        EXPECT_EQ(effects().transform()->childCount(), instances) << "round " << round;
        // Longer than the two seconds of a puff and the one second of a burst, so every instance
        // is back before the next round asks for it.
        GameSeconds(2.1);
    }
}

TEST_F(WorldParticlesTest, UnsubscribedThePlayerShowsNothing) {
    effects().OnUnsubscribeEvents();
    GameplayEvents::OnPunch(&player(), {});
    GameplayEvents::OnStrafe(1, {});
    GameplayEvents::PlayerEliminated(&enemy());
    // The counts cannot be negative, so a sum of zero means that each of them is zero.
    EXPECT_EQ(effects().punchInstances() + effects().smokeBurstInstances() +
                  effects().elimonationInstances(),
              0);
    EXPECT_FALSE(effects().confettiPlaying());
}

}  // namespace
