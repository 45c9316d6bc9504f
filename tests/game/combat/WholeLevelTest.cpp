// Level 1 played through in-process, as a user would play it and as one who never taps.
#include <cmath>

#include <gmock/gmock.h>

#include "engine/physics/Rigidbody.h"
#include "game/combat/Enemy.h"
#include "game/combat/Player.h"
#include "game/combat/RoundController.h"
#include "game/core/GameEvents.h"
#include "game/core/GameplayEvents.h"
#include "tests/support/GameFixture.h"

using CleanProject::GameEvents;

namespace {

class WholeLevelTest : public testing_support::GameTest {
  protected:
    WholeLevelTest() {
        GameEvents::LevelPassed += [this] { result = "won"; };
        GameEvents::GameOver += [this] { result = "lost"; };
    }
    // Plays until the level ends or the time runs out; the policy may tap.
    template <class Policy>
    void Play(double seconds, Policy policy) {
        StartLevel();
        const double until = engine().time().time + seconds;
        while (result.empty() && engine().time().time < until)
            policy();
    }
    std::string result;
};

TEST_F(WholeLevelTest, ASimpleTapPolicyWinsLevelOne) {
    Play(180, [this] {
        const engine::Vector3 me = player().transform()->position();
        const engine::Vector3 them = enemy().transform()->position();
        const bool active = player().gameObject()->activeInHierarchy();
        if (active && player().specialReady() && engine::Vector3::Distance(me, them) < 7) {
            CleanProject::GameplayEvents::PlayerSpecial(false);  // the special button
            Frames(1);
        } else if (active && std::fabs(me.x) > 9) {
            Tap(me.x < 0);  // back toward the middle
        } else if (active && enemy().gameObject()->activeInHierarchy() &&
                   std::fabs(them.x - me.x) < 6.5f) {
            Tap(them.x > me.x);
        } else {
            Frames(1);
        }
    });
    EXPECT_EQ(result, "won");
    EXPECT_EQ(round().enemyEliminations(), 1);
}

TEST_F(WholeLevelTest, DoingNothingLosesLevelOne) {
    Play(600, [this] { Frames(1); });
    EXPECT_EQ(result, "lost");
    EXPECT_EQ(round().playerEliminations(), 1);
}

}  // namespace
