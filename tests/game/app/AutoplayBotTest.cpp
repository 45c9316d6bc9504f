// The player bot's choices, each from a state set up on a live level, and what it never does.
#include <gmock/gmock.h>

#include "engine/physics/Rigidbody.h"
#include "engine/services/DailyRewards.h"
#include "game/app/AutoplayBot.h"
#include "game/app/AutoplayRun.h"
#include "game/combat/Enemy.h"
#include "game/combat/Player.h"
#include "game/core/GameEvents.h"
#include "game/core/InputEvents.h"
#include "tests/support/ScreenFixture.h"

namespace {

using CleanProject::GameEvents;
using hopbrawl::AutoplayBot;

class AutoplayBotTest : public testing_support::ScreenTest {
  protected:
    AutoplayBotTest() {
        CleanProject::InputEvents::OnTapLeft += [taps = taps_] { taps->push_back(-1); };
        CleanProject::InputEvents::OnTapRight += [taps = taps_] { taps->push_back(+1); };
    }
    AutoplayBot& bot() { return AutoplayBot::Of(engine()); }

    // A live level with the bot switched on and the fighters placed by hand: the opponent stays
    // where it is put, and the bot's first look is at that state.
    void LiveWith(engine::Vector3 self, engine::Vector3 selfVelocity, engine::Vector3 rival) {
        Click("Play");
        RunUntil([] { return !GameEvents::cantPlay(); }, 4);
        Frames(3);
        enemy()._difficulty = 1000;  // no dash of its own during the test
        Place(player(), self, selfVelocity);
        Place(enemy(), rival, {});
        taps_->clear();
        bot().SetEnabled(true);
    }
    static void Place(CleanProject::Player& fighter, engine::Vector3 at, engine::Vector3 v) {
        fighter.rb()->SetPosition(at);
        fighter.rb()->SetVelocity(v);
        fighter.rb()->SetUseGravity(false);
    }
    const std::vector<int>& taps() const { return *taps_; }

  private:
    std::shared_ptr<std::vector<int>> taps_ = std::make_shared<std::vector<int>>();
};

TEST_F(AutoplayBotTest, DashesAtTheOpponentInReachAndLeavesItAloneOutOfReach) {
    LiveWith({-2, 4, 0}, {}, {4, 4, 0});
    Frames(2);  // decided at the end of the first frame, pressed in the second
    EXPECT_THAT(taps(), testing::ElementsAre(+1));

    Place(player(), {-2, 4, 0}, {});
    Place(enemy(), {-9, 4, 0}, {});
    Frames(30);
    EXPECT_THAT(taps(), testing::ElementsAre(+1, -1));

    Place(player(), {-8, 4, 0}, {});
    Place(enemy(), {8, 4, 0}, {});
    const std::size_t before = taps().size();
    Frames(60);
    EXPECT_EQ(taps().size(), before);
}

TEST_F(AutoplayBotTest, FallingNearAnEdgeItDashesBackTowardTheMiddle) {
    struct Case {
        engine::Vector3 at, velocity;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {{13.5f, 3, 0}, {0, -4, 0}, {-1}},   // falling off the right edge
        {{-13.5f, 3, 0}, {0, -4, 0}, {+1}},  // and off the left one
        {{13.5f, 3, 0}, {0, 4, 0}, {}},      // rising: not falling yet
        {{12, 3, 0}, {0, -4, 0}, {}},        // over the floor
    };
    LiveWith({}, {}, {-10, 4, 0});
    for (const Case& c : cases) {
        bot().SetEnabled(false);
        GameSeconds(AutoplayBot::kTapInterval);
        Place(player(), c.at, c.velocity);
        Place(enemy(), {c.at.x > 0 ? -5.0f : 5.0f, 4, 0}, {});  // out of reach
        const std::size_t before = taps().size();
        bot().SetEnabled(true);
        Frames(2);
        const std::vector<int> made(taps().begin() + static_cast<std::ptrdiff_t>(before),
                                    taps().end());
        EXPECT_EQ(made, c.expected) << c.at.x << " " << c.velocity.y;
    }
}

TEST_F(AutoplayBotTest, FiresTheChargedSpecialWithinSevenUnitsOnly) {
    LiveWith({-5, 4, 0}, {}, {5, 4, 0});
    player().SpecialReady();
    Frames(40);
    EXPECT_EQ(First("PlayerSpecial"), std::nullopt);  // ten apart, out of reach of the blast

    bot().SetEnabled(false);
    GameSeconds(AutoplayBot::kTapInterval);
    Place(player(), {-3, 4, 0}, {});
    Place(enemy(), {3, 4, 0}, {});
    bot().SetEnabled(true);
    Frames(3);  // a button fires on the release
    ASSERT_TRUE(First("PlayerSpecial").has_value());
    EXPECT_EQ(First("PlayerSpecial")->arg, 0);
}

TEST_F(AutoplayBotTest, PlaysFromTheMenuToTheNextLevelWithoutTouchingTheDailyGift) {
    engine::DailyRewards* kit = engine::DailyRewards::GetInstance(0);
    ASSERT_NE(kit, nullptr);
    ASSERT_TRUE(Clickable("DailyReward"));
    hopbrawl::AutoplayRun run;
    bot().SetEnabled(true);
    Frames(3);                                      // decided, pressed, released
    EXPECT_TRUE(First("PreloadGame").has_value());  // Play, at once
    ASSERT_TRUE(RunUntil([&] { return !run.levels().empty(); }, 600));
    EXPECT_EQ(kit->lastClaimedDay(), 0);
    EXPECT_FALSE(kit->isShown());
    const hopbrawl::LevelReport& level = run.levels()[0];
    EXPECT_EQ(level.number, 1);
    EXPECT_EQ(First(level.won ? "ClaimFinalMoney" : "GameRestart").has_value(), true);
    EXPECT_EQ(ActiveScreen(), "GameScreen");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST(AutoplayRunLine, ReadsAsTheRunReportsIt) {
    EXPECT_EQ(hopbrawl::AutoplayRun::Line({3, true, 2, 1, 41.72, 9, 90, 250}),
              "level 3: won 2-1 in 41.7 s, 9 hits, +90 coins, balance 250");
    EXPECT_EQ(hopbrawl::AutoplayRun::Line({12, false, 0, 3, 8.04, 1, 0, 1200}),
              "level 12: lost 0-3 in 8.0 s, 1 hit, +0 coins, balance 1200");
}

}  // namespace
