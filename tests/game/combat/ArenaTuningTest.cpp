// The arena's feel in numbers: how high a fighter hops, how far a dash carries it, where the
// edge is, and what throws a fighter off.
#include <algorithm>
#include <cmath>

#include <gmock/gmock.h>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/Enemy.h"
#include "game/combat/Player.h"
#include "game/combat/RoundController.h"
#include "game/core/GameEvents.h"
#include "game/core/GameplayEvents.h"
#include "tests/support/GameFixture.h"

using CleanProject::GameplayEvents;

namespace {

class ArenaTuningTest : public testing_support::GameTest {
  protected:
    // Keeps the opponent out of the way, so one fighter can be measured alone.
    void ParkEnemy() {
        enemy()._difficulty = 1000;
        enemy().transform()->SetPosition({0, 60, 0});
        enemy().rb()->SetIsKinematic(true);
    }
    float X() const { return player().transform()->position().x; }
    float Y() const { return player().transform()->position().y; }
    // Highest and lowest height over a stretch of play.
    std::pair<float, float> HopRange(double seconds) {
        float low = 1e9f, high = -1e9f;
        const double until = engine().time().time + seconds;
        while (engine().time().time < until) {
            Frames(1);
            low = std::min(low, Y());
            high = std::max(high, Y());
        }
        return {low, high};
    }
    int eliminations = 0;
    void CountEliminations() {
        GameplayEvents::PlayerEliminated += [this](CleanProject::Player*) { ++eliminations; };
    }
};

TEST_F(ArenaTuningTest, FightersHopBetweenThreeAndSixUnitsHigh) {
    StartLevel();
    ParkEnemy();
    GameSeconds(2);  // the drop from the spawn height settles into the hop
    const auto [low, high] = HopRange(3);
    RecordProperty("hop_height", std::to_string(high - low));
    EXPECT_GE(high - low, 3.0f);
    EXPECT_LE(high - low, 6.0f);
}

TEST_F(ArenaTuningTest, ADashCarriesFiveToEightUnits) {
    StartLevel();
    ParkEnemy();
    GameSeconds(2);
    // Dash at the top of a hop, so the landing does not cut it short.
    float lastY = Y();
    for (int i = 0; i < 200 && !(Y() < lastY); ++i) {
        lastY = Y();
        Frames(1);
    }
    const float from = X();
    player().Strafe(+1);
    GameSeconds(1);
    RecordProperty("dash_distance", std::to_string(X() - from));
    EXPECT_GE(X() - from, 5.0f);
    EXPECT_LE(X() - from, 8.0f);
}

TEST_F(ArenaTuningTest, TheEdgeIsNearFourteen) {
    StartLevel();
    ParkEnemy();
    CountEliminations();
    // The floor ends at 14. Dropped at 13.5 the fighter lands; past 14 plus its own radius of
    // 2.6 nothing holds it.
    player().transform()->SetPosition({13.5f, 6, 0});
    GameSeconds(2);
    EXPECT_EQ(eliminations, 0);
    EXPECT_GT(Y(), 2);
    player().transform()->SetPosition({16.7f, 6, 0});
    player().rb()->SetVelocity({});
    GameSeconds(3);
    EXPECT_EQ(eliminations, 1);
}

TEST_F(ArenaTuningTest, APunchNearTheEdgeThrowsTheOtherOff) {
    StartLevel();
    CountEliminations();
    enemy()._difficulty = 1000;
    GameSeconds(2);
    // Side by side at hop height, the user's fighter dashes into the opponent near the edge.
    player().transform()->SetPosition({6, 6, 0});
    enemy().transform()->SetPosition({9.5f, 6, 0});
    player().rb()->SetVelocity({});
    enemy().rb()->SetVelocity({});
    player().Strafe(+1);
    GameSeconds(3);
    EXPECT_EQ(eliminations, 1);
    EXPECT_EQ(round().enemyEliminations(), 1);
}

TEST_F(ArenaTuningTest, ABlastWithinSevenUnitsThrowsTheOtherOffAndSparesTheBlaster) {
    StartLevel();
    CountEliminations();
    enemy()._difficulty = 1000;
    GameSeconds(2);
    // Level with the blaster, at the height of a hop; the opponent keeps hopping meanwhile, so
    // it is put back level just before the blast.
    player().transform()->SetPosition({0, 6, 0});
    player().SpecialReady();
    GameplayEvents::PlayerSpecial(false);
    GameSeconds(1.85);
    enemy().transform()->SetPosition({6.5f, 6, 0});
    enemy().rb()->SetVelocity({});
    GameSeconds(3);
    EXPECT_EQ(round().enemyEliminations(), 1);
    EXPECT_EQ(round().playerEliminations(), 0);
    EXPECT_FALSE(player().rb()->isKinematic());
    EXPECT_FLOAT_EQ(player()._sphereCollider->radius(), CleanProject::Player::kBodyRadius);
}

TEST_F(ArenaTuningTest, ABlastAtTheEdgeNeverReachesTheDeathZone) {
    StartLevel();
    ParkEnemy();
    CountEliminations();
    GameSeconds(2);
    // Hanging at the very edge, low and high: the blast's trigger must not reach the zone.
    for (engine::Vector3 at : {engine::Vector3{-14, 2.7f, 0}, engine::Vector3{14, 2.7f, 0},
                               engine::Vector3{16.5f, 2.7f, 0}, engine::Vector3{16.5f, 30, 0}}) {
        player().transform()->SetPosition(at);
        player().SpecialReady();
        player().DoSpecial();
        GameSeconds(2.02);
        EXPECT_EQ(eliminations, 0) << at.x << ", " << at.y;
        player().transform()->SetPosition({0, 6, 0});
        GameSeconds(0.5);
    }
}

TEST_F(ArenaTuningTest, AFighterThatLandsInSlowMotionHopsAgainWhenTimeSpeedsUp) {
    StartLevel();
    ParkEnemy();
    GameSeconds(2);
    // Near a landing, time drops to near standstill and ramps back as after a fall.
    while (Y() > 2.68f || player().rb()->velocity().y > 0)
        Frames(1);
    GameplayEvents::Slowmotion(5);
    HopRange(6);  // the ramp back to normal speed
    const auto [low, high] = HopRange(3);
    EXPECT_GE(high - low, 3.0f);
}

}  // namespace
