// The arena behind the menu, through the real binary: the fighters stay on it while out of
// play, and a level asked for there is announced on time.
#include <gmock/gmock.h>

#include "tests/scenarios/ScenarioRun.h"

using scenario::GameRun;
using scenario::Json;
using scenario::RunScript;

namespace {

TEST(MenuArenaScenario, TheFightersStayOnTheArenaAndALevelIsAnnouncedATenthLater) {
    const GameRun run = RunScript("menu_arena.script");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.replies.size(), run.commandLines) << run.out;
    for (const Json& r : run.replies)
        ASSERT_EQ(r["ok"], true) << r;

    const Json& menu = run.ReplyTo("state");
    EXPECT_EQ(menu["screen"], "MainMenuScreen");
    for (const char* side : {"player", "enemy"}) {
        const Json& fighter = menu[side];
        EXPECT_EQ(fighter["active"], true) << side;
        EXPECT_NEAR(std::abs(fighter["position"][0].get<double>()), 4, 1e-3) << side;
        // On the floor (its top at 0), not falling below it.
        EXPECT_GT(fighter["position"][1].get<double>(), 0) << side;
        EXPECT_LT(fighter["position"][1].get<double>(), 6) << side;
    }

    const Json* asked = run.FirstRaise("GameEvents.LoadLevel");
    const Json* announced = run.FirstRaise("GameEvents.LevelLoaded");
    ASSERT_NE(asked, nullptr) << run.out;
    ASSERT_NE(announced, nullptr) << run.out;
    EXPECT_EQ((*announced)["frame"].get<int>() - (*asked)["frame"].get<int>(), 6);
    EXPECT_NEAR((*announced)["time"].get<double>() - (*asked)["time"].get<double>(), 0.1, 1e-9);
}

}  // namespace
