// A level driven from a script through the real binary: spawn points, hops, a dash, and a fall
// into the death zone with its slow motion.
#include <gmock/gmock.h>

#include "tests/scenarios/ScenarioRun.h"

using scenario::GameRun;
using scenario::Json;
using scenario::RunScript;

namespace {

double X(const Json& fighter) {
    return fighter["position"][0].get<double>();
}
double Y(const Json& fighter) {
    return fighter["position"][1].get<double>();
}

TEST(CombatScenario, ALevelPlaysOutFromItsFlowEvents) {
    // The user's fighter is pushed off the left edge by the tap below and the opponent's hits.
    const GameRun run = RunScript("combat.script", {"--seed", "3"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.replies.size(), run.commandLines) << run.out;
    for (const Json& r : run.replies)
        ASSERT_EQ(r["ok"], true) << r;

    const Json& start = run.StateAfter("raise GameEvents.GameStart");
    EXPECT_EQ(start["flags"]["cantPlay"], false);
    EXPECT_NEAR(X(start["player"]), -4, 1e-3);
    EXPECT_NEAR(X(start["enemy"]), 4, 1e-3);
    EXPECT_NEAR(Y(start["player"]), 6, 0.2);

    const Json& dashed = run.StateAfter("tap left");
    EXPECT_LT(dashed["player"]["velocity"][0].get<double>(), -20);
    EXPECT_EQ(dashed["player"]["onAttack"], true);
    EXPECT_LT(X(run.StateAfter("wait 0.5")["player"]), -8);

    // The fall: eliminated, then slowed time that ramps back over five real seconds.
    const Json& fallen = run.StateAfter("until event GameplayEvents.PlayerEliminated 60");
    ASSERT_TRUE(fallen.contains("round"));
    EXPECT_EQ(fallen["round"]["playerEliminations"], 1);
    EXPECT_EQ(fallen["flags"]["gameOver"], true);  // one elimination ends the first level
    EXPECT_LT(fallen["timeScale"].get<double>(), 0.02);
    EXPECT_NEAR(run.StateAfter("waitreal 1")["timeScale"].get<double>(), 0.2, 0.01);
    EXPECT_LT(run.StateAfter("waitreal 3.9")["timeScale"].get<double>(), 1.0);
    const Json& recovered = run.StateAfter("waitreal 0.2");
    EXPECT_DOUBLE_EQ(recovered["timeScale"].get<double>(), 1.0);
    EXPECT_EQ(recovered["player"]["active"], false);

    bool tracedFall = false;
    for (const Json& line : run.lines) {
        if (line.contains("event") && line["event"] == "GameplayEvents.Slowmotion") {
            tracedFall = true;
            EXPECT_EQ(line["args"], Json::array({5.0}));
        }
    }
    EXPECT_TRUE(tracedFall);
}

}  // namespace
