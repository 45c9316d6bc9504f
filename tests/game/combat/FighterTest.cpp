/*
 * Puts the two fighters through dashes, stuns, charging and specials, and checks what the AI
 * decides by itself. The fixture writes the events it hears into one list of strings, so a test
 * can compare their order across different events. Live() starts the level with the AI held back;
 * tests of the AI's dashes then lower its difficulty number again. Fighters are often placed by
 * hand or made kinematic, so that one distance or speed decides the outcome.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/combat/Enemy.h"
#include "game/combat/Player.h"
#include "game/core/GameEvents.h"
#include "game/core/GameplayEvents.h"
#include "game/debug/DebugOptions.h"
#include "game/saves/PrefsData.h"
#include "tests/support/GameFixture.h"

using CleanProject::GameplayEvents;
using CleanProject::PrefsData;
using testing::ElementsAre;

namespace {

class FighterTest : public testing_support::GameTest {
  protected:
    // The handlers share one list. std::to_string prints a float with six decimals, which is why a
    // haptic of 0.5 is expected as "haptic 0.500000".
    FighterTest() {
        GameplayEvents::OnStrafe +=
            [this](int dir, engine::Vector3) { events.push_back("strafe " + std::to_string(dir)); };
        GameplayEvents::PlayerSpecialProgress += [this](int hits, int needed) {
            events.push_back("progress " + std::to_string(hits) + "/" + std::to_string(needed));
        };
        GameplayEvents::PlayerSpecialReady += [this] { events.push_back("ready"); };
        GameplayEvents::Haptic +=
            [this](float f) { events.push_back("haptic " + std::to_string(f)); };
    }
    void Live() {
        StartLevel();
        enemy()._difficulty = 1000;  // the AI waits, so it does not interfere
        Frames(2);
        // Cleared last, so that whatever the start of the level raised does not show up in a
        // test's expectations.
        events.clear();
    }
    // The direction of the first dash the AI makes within that much game time, 0 for none: a
    // dash gives 55 units a second sideways at once, far above any other motion here.
    int FirstAIDash(double seconds) {
        const double until = engine().time().time + seconds;
        while (engine().time().time < until) {
            Frames(1);
            const float vx = enemy().rb()->velocity().x;
            if (std::fabs(vx) > 20) return vx < 0 ? -1 : 1;
        }
        return 0;
    }
    std::vector<std::string> events;
};

// The taps fall at 0, 0.25 and 0.35 s. The second is inside the window and dropped without
// starting a new one: otherwise the third, only 0.1 s later, would be dropped as well.
TEST_F(FighterTest, ATapWithinTheDashWindowIsIgnored) {
    Live();
    player().Strafe(-1);  // away from the opponent
    GameSeconds(0.25);
    player().Strafe(+1);  // still inside the 0.3 s window
    GameSeconds(0.1);
    player().Strafe(+1);
    EXPECT_THAT(events, ElementsAre("strafe -1", "haptic 0.500000", "strafe 1", "haptic 0.500000"));
}

TEST_F(FighterTest, AStunnedFighterCannotDashAndAPunchStunLastsHalfASecond) {
    Live();
    // The last argument is stun time on top of the fixed 0.5 s. With 0 the fighter is still
    // stunned at 0.48 s and free at 0.53 s; with 1, further down, the checks fall at 1.45 and 1.55
    // s.
    player().Damaged({1, 0, 0}, 30, 0);
    EXPECT_TRUE(player().damaged());
    player().Strafe(+1);
    EXPECT_TRUE(events.empty());
    GameSeconds(0.48);
    EXPECT_TRUE(player().damaged());
    GameSeconds(0.05);
    EXPECT_FALSE(player().damaged());

    player().Damaged({1, 0, 0}, 100, 1);  // the blast's stun: 1 s + 0.5 s
    GameSeconds(1.45);
    EXPECT_TRUE(player().damaged());
    GameSeconds(0.1);
    EXPECT_FALSE(player().damaged());
}

TEST_F(FighterTest, TheAIsDashesRaiseNoStrafeAndNoHaptic) {
    Live();
    enemy().Strafe(-1);
    EXPECT_TRUE(events.empty());
    // Shows that the dash did happen, so the empty list means silence and not a refused dash.
    EXPECT_TRUE(enemy().onAttack);
}

TEST_F(FighterTest, TheSeventhHitChargesTheSpecialAndAnEighthAnnouncesItAgain) {
    Live();
    // Starts each round from the same state, 3.5 units apart and at rest, so that one dash lands
    // one hit. The 0.6 s outlasts both the 0.3 s dash window and the 0.5 s punch stun, leaving
    // neither to spoil the next round.
    auto punch = [this] {
        player().transform()->SetPosition({-3, 6, 0});
        enemy().transform()->SetPosition({0.5f, 6, 0});
        player().rb()->SetVelocity({});
        enemy().rb()->SetVelocity({});
        player().onAttack = false;
        player().Strafe(+1);
        GameSeconds(0.6);
    };
    for (int i = 0; i < 7; ++i)
        punch();
    ASSERT_EQ(player().specialCounter(), 7);
    EXPECT_TRUE(player().specialReady());
    std::vector<std::string> charge;
    // The list also holds the strafes and haptics of seven rounds; rfind at position 0 is a test
    // for the prefix.
    for (const auto& e : events) {
        if (e.rfind("progress", 0) == 0 || e == "ready") charge.push_back(e);
    }
    EXPECT_THAT(charge, ElementsAre("progress 1/7", "progress 2/7", "progress 3/7", "progress 4/7",
                                    "progress 5/7", "progress 6/7", "progress 7/7", "ready"));
    events.clear();
    punch();
    // The count runs on past the needed number, and being ready is announced again.
    EXPECT_THAT(events, testing::IsSupersetOf({"progress 8/7", "ready"}));
}

TEST_F(FighterTest, AnUnchargedSpecialChangesNothing) {
    Live();
    player().DoSpecial();
    // A special under way holds its fighter kinematic and without gravity, so these two show that
    // none began.
    EXPECT_FALSE(player().rb()->isKinematic());
    EXPECT_TRUE(player().rb()->useGravity());
}

TEST_F(FighterTest, TheNameLabelKeepsItsSizeOnScreenAndHidesWithTheInterface) {
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // At 50 units from the camera the label's scale is 1. OnTick(0) refreshes the label without
    // moving the game on.
    camera->transform()->SetPosition(player().transform()->position() + engine::Vector3{0, 0, -50});
    player().OnTick(0);
    engine::Transform* label = player()._name.get();
    EXPECT_NEAR(label->localScale().x, 1.0f, 1e-5f);
    EXPECT_EQ(label->rotation(), engine::Quaternion::identity());

    DebugOptions::_guiIsEnabled = false;
    player().OnTick(0);
    EXPECT_FALSE(label->gameObject()->activeSelf());
}

TEST_F(FighterTest, TheAIsDifficultyFollowsTheLevelNumberUnlessTheDebugOptionSaysOtherwise) {
    struct Case {
        int level, debug, expected;
    };
    // A debug value other than 0 overrides the level: level 1 alone gives 10, but 0 with debug 10.
    // Level 5 gives 7 or 5, depending on the debug value.
    for (const Case& c :
         {Case{1, 0, 10}, Case{3, 0, 8}, Case{4, 0, 7}, Case{7, 0, 6}, Case{9, 0, 5},
          Case{11, 0, 4}, Case{5, 1, 7}, Case{5, 5, 5}, Case{1, 10, 0}}) {
        PrefsData::LevelSystem::SetGameProgressIncrOnly(c.level);
        DebugOptions::_difficulty = c.debug;
        enemy().SetDifficulty();
        EXPECT_EQ(enemy().difficulty(), c.expected) << "level " << c.level << " debug " << c.debug;
    }
    DebugOptions::_difficulty = 0;
    // From level 12 on just a range is expected, 1 to 4, so twenty levels are tried. The debug
    // option had to go back to 0 first, or it would override them all.
    for (int i = 0; i < 20; ++i) {
        PrefsData::LevelSystem::SetGameProgressIncrOnly(12 + i);
        enemy().SetDifficulty();
        EXPECT_GE(enemy().difficulty(), 1);
        EXPECT_LE(enemy().difficulty(), 4);
    }
    const int before = enemy().difficulty();
    PrefsData::LevelSystem::SetGameProgressIncrOnly(0);
    enemy().SetDifficulty();
    // Level 0 leaves the last difficulty standing.
    EXPECT_EQ(enemy().difficulty(), before);
}

TEST_F(FighterTest, TheAIDashesBackTowardTheMiddleWhenFallingBeyondTheEdge) {
    Live();
    enemy()._difficulty = 1;  // the recovery draw always succeeds
    // The user's fighter held beyond the arena, so the AI makes no attack dashes.
    player().rb()->SetIsKinematic(true);
    player().transform()->SetPosition({-17, 60, 0});
    // Without gravity the vertical speed stays as each case sets it, so its sign alone makes the
    // fighter rising or falling.
    enemy().rb()->SetUseGravity(false);
    struct Case {
        float x, vy;
        int dash;
    };
    for (const Case& c :
         {Case{15, -2, -1}, Case{-15, -2, +1}, Case{12, -2, 0}, Case{-13, -2, 0}, Case{15, 2, 0}}) {
        // Rising over the middle first, for longer than any recovery interval: the last dash's
        // window closes, the recovery timer runs out, and a falling fighter decides at once.
        enemy().transform()->SetPosition({0, 30, 0});
        enemy().rb()->SetVelocity({0, 2, 0});
        GameSeconds(1);
        enemy().transform()->SetPosition({c.x, 30, 0});
        enemy().rb()->SetVelocity({0, c.vy, 0});
        // A search of about one frame is enough, because the decision falls at once; a longer one
        // could catch a later dash.
        EXPECT_EQ(FirstAIDash(1.0 / 60), c.dash) << "x " << c.x << " vy " << c.vy;
    }
}

TEST_F(FighterTest, TheAIFiresItsChargedSpecialOnlyWithinSevenUnits) {
    Live();
    std::vector<bool> specials;
    GameplayEvents::PlayerSpecial += [&](bool ai) { specials.push_back(ai); };
    for (CleanProject::Player* f : {static_cast<CleanProject::Player*>(&player()),
                                    static_cast<CleanProject::Player*>(&enemy())}) {
        f->rb()->SetIsKinematic(true);  // held in the air: only the distance changes
        f->SpecialReady();
    }
    enemy().transform()->SetPosition({4, 20, 0});
    player().transform()->SetPosition({-3.5f, 20, 0});  // 7.5 apart
    // The high difficulty number set by Live() does not hold the special back: at 6.5 units,
    // below, it goes off on the next frame. Here distance is what stops it.
    GameSeconds(1);
    EXPECT_TRUE(enemy().specialReady());
    EXPECT_TRUE(specials.empty());

    player().transform()->SetPosition({-2.5f, 20, 0});  // 6.5 apart
    Frames(1);
    EXPECT_FALSE(enemy().specialReady());
    EXPECT_THAT(specials, ElementsAre(true));
    // The announcement is the AI's own: it does not fire the user's charged special.
    EXPECT_TRUE(player().specialReady());
}

TEST_F(FighterTest, AFarOffTargetDrawsNoAttackDash) {
    Live();
    enemy()._difficulty = 1;
    player().transform()->SetPosition({17, 30, 0});
    player().rb()->SetIsKinematic(true);
    GameSeconds(2);
    EXPECT_FALSE(enemy().onAttack);
    // With the target back in reach the same AI dashes within 0.35 s, so it was the distance that
    // held it back for the two seconds before.
    player().transform()->SetPosition({0, 6, 0});
    GameSeconds(0.35);
    EXPECT_TRUE(enemy().onAttack);
}

}  // namespace
