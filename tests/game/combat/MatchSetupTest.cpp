// The match set-up as the menu and the countdown drive it: the showcase spin, the fighters put
// aside before a level and brought into play at its start, the opponent's name, and taps.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/physics/Rigidbody.h"
#include "game/combat/Enemy.h"
#include "game/combat/Player.h"
#include "game/combat/PlayerControllerBase.h"
#include "game/core/GameEvents.h"
#include "game/core/GameplayEvents.h"
#include "tests/support/GameFixture.h"

using CleanProject::GameEvents;
using CleanProject::GameplayEvents;
using engine::Vector3;
using testing::ElementsAre;

namespace {

class MatchSetupTest : public testing_support::GameTest {
  protected:
    MatchSetupTest() {
        GameplayEvents::PlayerSpawned += [this](CleanProject::Player* p) {
            spawns.push_back(std::string(p->controlledByPlayer() ? "player" : "enemy") +
                             (p->gameObject()->activeSelf() ? " active" : " inactive"));
        };
    }
    CleanProject::PlayerControllerBase& controller() const {
        return *engine::FindObjectOfType<CleanProject::PlayerControllerBase>();
    }
    // Degrees turned about the vertical axis since `from`, in [0, 360).
    static float TurnedSince(float from, const CleanProject::Player& p) {
        return std::fmod(p.transform()->eulerAngles().y - from + 720.0f, 360.0f);
    }
    std::vector<std::string> spawns;
};

TEST_F(MatchSetupTest, InTheMenuBothFightersSpinTogetherAQuarterTurnInOneAndAHalfSeconds) {
    const float start = player().transform()->eulerAngles().y;
    GameSeconds(1.5);
    EXPECT_NEAR(TurnedSince(start, player()), 90, 0.01);
    const Vector3 shown = player().transform()->eulerAngles();
    const Vector3 opponent = enemy().transform()->eulerAngles();
    EXPECT_NEAR(opponent.y, shown.y, 1e-3);
    EXPECT_NEAR(opponent.x, shown.x, 1e-3);
}

TEST_F(MatchSetupTest, APreloadPutsBothAsideAtTheirSpawnPointsAndTheStartBringsThemIntoPlay) {
    player().transform()->SetPosition({9, 3, 0});
    enemy().transform()->SetPosition({-9, 3, 0});
    GameEvents::PreloadGame();
    EXPECT_FALSE(player().gameObject()->activeSelf());
    EXPECT_FALSE(enemy().gameObject()->activeSelf());
    EXPECT_EQ(player().transform()->position(), (Vector3{-4, 6, 0}));
    EXPECT_EQ(enemy().transform()->position(), (Vector3{4, 6, 0}));
    Frames(1);
    EXPECT_TRUE(spawns.empty());
    Frames(1);  // announced two frames later, the opponent first, both still aside
    EXPECT_THAT(spawns, ElementsAre("enemy inactive", "player inactive"));

    spawns.clear();
    enemy().rb()->SetIsKinematic(true);  // as a special cut short by the preload leaves it
    enemy().rb()->SetUseGravity(false);
    GameEvents::GameStart();
    for (const CleanProject::Player* f :
         {&player(), static_cast<CleanProject::Player*>(&enemy())}) {
        EXPECT_TRUE(f->gameObject()->activeSelf());
        EXPECT_FALSE(f->rb()->isKinematic());
        EXPECT_TRUE(f->rb()->useGravity());
    }
    EXPECT_EQ(player().transform()->position(), (Vector3{-4, 6, 0}));
    EXPECT_EQ(enemy().transform()->position(), (Vector3{4, 6, 0}));
    Frames(2);
    EXPECT_THAT(spawns, ElementsAre("enemy active", "player active"));
}

TEST_F(MatchSetupTest, TheOpponentIsNamedAfreshAtEveryPreloadFromTheWholeList) {
    std::set<std::string> seen;
    for (int i = 0; i < 400; ++i) {
        GameEvents::PreloadGame();
        seen.insert(enemy().name());
    }
    const auto& names = controller()._names;
    EXPECT_EQ(seen, std::set<std::string>(names.begin(), names.end()));
}

TEST_F(MatchSetupTest, TapsDashTheFighterOnlyWhilePlayIsLive) {
    Tap(true);
    EXPECT_FALSE(player().onAttack);
    EXPECT_EQ(player().rb()->velocity().x, 0);

    StartLevel();
    Frames(2);
    Tap(true);
    EXPECT_TRUE(player().onAttack);
    EXPECT_GT(player().rb()->velocity().x, 20);
}

// Out of play a fall eliminates no one; the fighters come back to their spawn points instead
// of falling for ever.
TEST_F(MatchSetupTest, FightersThatFallOffTheArenaOutOfPlayComeBackToTheirSpawnPoints) {
    int eliminations = 0;
    GameplayEvents::PlayerEliminated += [&](CleanProject::Player*) { ++eliminations; };
    // Both pushed off the arena in the menu, as the AI's one dash there does.
    player().rb()->SetVelocity({-30, 0, 0});
    enemy().rb()->SetVelocity({30, 0, 0});
    GameSeconds(4);
    EXPECT_EQ(eliminations, 0);
    EXPECT_TRUE(player().gameObject()->activeSelf());
    EXPECT_NEAR(player().transform()->position().x, -4, 1e-3);
    EXPECT_NEAR(enemy().transform()->position().x, 4, 1e-3);
    // Resting on the floor again.
    EXPECT_GT(player().transform()->position().y, 0);
    EXPECT_NEAR(player().rb()->velocity().y, 0, 1e-3);
    EXPECT_GT(enemy().transform()->position().y, 0);
}

}  // namespace
