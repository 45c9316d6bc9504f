/*
 * Checks scoring, respawning and level loading by raising the game's events directly and then
 * reading score labels, fighter positions and scales. RoundTest listens for level ends and spawns
 * from its constructor on; Target announces a level with a chosen goal and then forgets the spawns
 * of start-up, so the spawn list holds what the test itself caused. Delayed effects need game
 * time, so the tests step it with Frames or GameSeconds before they look. LevelLoaderTest follows
 * the loader from LoadLevel to the LevelLoaded event.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/render/TextMesh.h"
#include "game/combat/Enemy.h"
#include "game/combat/Level.h"
#include "game/combat/LevelLoader.h"
#include "game/combat/Player.h"
#include "game/combat/RoundController.h"
#include "game/core/GameEvents.h"
#include "game/core/GameplayEvents.h"
#include "game/saves/PrefsData.h"
#include "tests/support/GameFixture.h"

using CleanProject::GameEvents;
using CleanProject::GameplayEvents;

namespace {

class RoundTest : public testing_support::GameTest {
  protected:
    RoundTest() {
        GameEvents::LevelPassed += [this] { ends.push_back("passed"); };
        GameEvents::GameOver += [this] { ends.push_back("over"); };
        GameplayEvents::PlayerSpawned += [this](CleanProject::Player* p) {
            spawns.push_back(p->controlledByPlayer() ? "player" : "enemy");
            spawnedWhileInactive.push_back(!p->gameObject()->activeSelf());
        };
    }
    // A level with this target, announced as the loader would.
    void Target(int eliminations) {
        // The goal is written before LevelLoaded is raised, so listeners find it in the level they
        // are handed.
        CleanProject::Level* level = levels().currentLevel();
        level->eliminationsToWin = eliminations;
        GameEvents::LevelLoaded(level);
        StartLevel();
        Frames(3);
        spawns.clear();
        spawnedWhileInactive.clear();
    }
    std::string Text(const engine::Ref<engine::TextMesh>& label) const { return label->text(); }
    std::vector<std::string> ends, spawns;
    std::vector<bool> spawnedWhileInactive;
};

TEST_F(RoundTest, TheBoardsCountEliminationsAndTheTargetEndsTheLevelExactly) {
    Target(3);
    CleanProject::RoundController& r = round();
    EXPECT_EQ(Text(r._playerScoreCircleTarget), "ooo");
    EXPECT_EQ(Text(r._enemyScoreCircleTarget), "ooo");
    EXPECT_EQ(Text(r._playerScore), "0");

    // The event names the loser, so the other side scores: eliminating the enemy fills one of the
    // player's three circles.
    GameplayEvents::PlayerEliminated(&enemy());
    EXPECT_EQ(Text(r._playerScoreCircle), "o");
    EXPECT_EQ(Text(r._playerScore), "1");
    EXPECT_FALSE(enemy().gameObject()->activeSelf());
    // The one still standing is put back at its spawn point at once.
    EXPECT_EQ(player().transform()->position(), (engine::Vector3{-4, 6, 0}));
    // A respawn is due one second after the elimination; 1.05 s passes that by three frames of
    // 1/60 s.
    GameSeconds(1.05);
    EXPECT_TRUE(enemy().gameObject()->activeSelf());

    GameplayEvents::PlayerEliminated(&enemy());
    GameSeconds(1.05);
    EXPECT_TRUE(ends.empty());
    GameplayEvents::PlayerEliminated(&enemy());
    EXPECT_THAT(ends, testing::ElementsAre("passed"));
    GameSeconds(2);
    EXPECT_FALSE(enemy().gameObject()->activeSelf());  // no respawn after the end
    EXPECT_THAT(spawns, testing::ElementsAre("enemy", "enemy"));
}

TEST_F(RoundTest, ARespawnDropsInFromAboveAndGrowsFromNothingInOneSecond) {
    Target(2);
    // Out of reach: a punch on the growing fighter would end its growth where it stands.
    enemy().gameObject()->SetActive(false);
    GameplayEvents::PlayerEliminated(&player());
    GameSeconds(0.95);
    EXPECT_TRUE(spawns.empty());
    // 0.95 s is 57 whole frames of 1/60 s, so taking it off the clock gives the moment of the
    // elimination closely enough for the 1e-6 checked below.
    const double eliminatedAt = engine().time().time - 0.95;
    while (spawns.empty())
        Frames(1);
    EXPECT_NEAR(engine().time().time - eliminatedAt, 1.0, 1e-6);
    ASSERT_THAT(spawns, testing::ElementsAre("player"));
    EXPECT_TRUE(spawnedWhileInactive[0]);
    const float y = player().transform()->position().y;
    // Two drop heights are accepted, 5 or 10 above the 6 at which the first test finds the
    // player's spawn point.
    EXPECT_TRUE(y == 11 || y == 16) << y;
    EXPECT_EQ(player().transform()->localScale(), engine::Vector3::zero());
    GameSeconds(1.0);
    EXPECT_NEAR(player().transform()->localScale().x, 2, 1e-4);
}

TEST_F(RoundTest, AHitWhileARespawnedFighterGrowsLeavesItToGrowToItsFullSize) {
    Target(5);
    // Three moments of the one-second growth, from near its start to halfway. The three
    // eliminations stay below the target of 5, so the level does not end in between.
    for (double into : {0.03, 0.1, 0.5}) {
        GameplayEvents::PlayerEliminated(&player());
        // Emptied on each pass; otherwise the previous respawn would end the wait below at once.
        spawns.clear();
        while (spawns.empty())
            Frames(1);
        GameSeconds(into);
        const engine::Quaternion before = player().transform()->rotation();
        player().Damaged({1, 0, 0}, 30, 0);
        GameSeconds(0.2);
        EXPECT_NE(player().transform()->rotation(), before) << "the hit's spin runs";
        // Even the earliest hit leaves 0.03 + 0.2 + 1 s since the respawn, more than the full
        // second of growth.
        GameSeconds(1);
        EXPECT_NEAR(player().transform()->localScale().x, 2, 1e-4) << into << " s into the growth";
    }
}

TEST_F(RoundTest, ARespawnPendingWhenTheLevelEndsStillHappens) {
    Target(1);
    CleanProject::Level* level = levels().currentLevel();
    // Target has started the level on a goal of 1; announcing it again with 2 leaves room for one
    // elimination before the end.
    level->eliminationsToWin = 2;
    GameEvents::LevelLoaded(level);
    GameplayEvents::PlayerEliminated(&player());  // 1 of 2: a respawn is due in a second
    GameSeconds(0.5);
    GameplayEvents::PlayerEliminated(&enemy());
    GameplayEvents::PlayerEliminated(&enemy());  // the level ends
    EXPECT_THAT(ends, testing::ElementsAre("passed"));
    // 0.5 + 0.6 s is past the one second the respawn takes to come due, although the level ended
    // in between.
    GameSeconds(0.6);
    EXPECT_TRUE(player().gameObject()->activeSelf());
}

TEST_F(RoundTest, HitPointsCountInTensPerSideAndStartAgainNextLevel) {
    Target(1);
    CleanProject::RoundController& r = round();
    GameplayEvents::OnPunch(&player(), {});
    GameSeconds(0.35);
    EXPECT_EQ(Text(r._playerPoints), "10");
    GameplayEvents::OnPunch(&player(), {});
    GameplayEvents::OnPunch(&enemy(), {});
    GameSeconds(0.35);
    EXPECT_EQ(Text(r._playerPoints), "20");
    EXPECT_EQ(Text(r._enemyPoints), "10");
    GameEvents::LevelLoaded(levels().currentLevel());
    EXPECT_EQ(Text(r._playerPoints), "0");
    EXPECT_EQ(r.playerPoints(), 0);
}

TEST_F(RoundTest, BeforeAnyLevelIsAnnouncedNoCountEndsALevel) {
    ASSERT_EQ(round().target(), -1);  // the first level is built but not yet announced
    for (int i = 0; i < 3; ++i) {
        GameplayEvents::PlayerEliminated(&enemy());
        GameplayEvents::PlayerEliminated(&player());
    }
    EXPECT_TRUE(ends.empty());

    GameSeconds(0.2);  // announced: the first level is won on one elimination
    ASSERT_EQ(round().target(), 1);
    GameplayEvents::PlayerEliminated(&enemy());
    EXPECT_THAT(ends, testing::ElementsAre("passed"));
}

class LevelLoaderTest : public testing_support::GameTest {};

TEST_F(LevelLoaderTest, AFreshGameOpensOnTheFirstTemplateAndAnnouncesItATenthLater) {
    Frames(10);
    ASSERT_NE(levels().currentLevel(), nullptr);
    EXPECT_EQ(levels().currentLevel()->gameObject()->name(), "Meadow");

    CleanProject::Level* announced = nullptr;
    // Subscribed after ten frames, past the six-frame delay of the opening level, so the reload
    // below is what sets the pointer.
    GameEvents::LevelLoaded += [&](CleanProject::Level* l) { announced = l; };
    GameEvents::LoadLevel();
    Frames(5);
    EXPECT_EQ(announced, nullptr);
    Frames(1);  // 0.1 s is six frames of 1/60 s
    EXPECT_EQ(announced, levels().currentLevel());
    EXPECT_EQ(levels()._container->childCount(), 1);  // the old one is gone
}

TEST_F(LevelLoaderTest, LaterLevelsComeFromTheWholeCatalogue) {
    CleanProject::PrefsData::LevelSystem::SetGameProgressIncrOnly(2);
    std::set<std::string> seen;
    for (int i = 0; i < 40; ++i) {
        GameEvents::LoadLevel();
        // The new level is current as soon as LoadLevel returns. With one frame per pass, each
        // load also begins before the previous announcement is due.
        seen.insert(levels().currentLevel()->gameObject()->name());
        Frames(1);
    }
    EXPECT_EQ(seen.size(), 5u);
}

}  // namespace
