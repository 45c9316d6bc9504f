// A special fired in real play, through the real binary: the sky and fog flash it plays.
#include <gmock/gmock.h>

#include "tests/scenarios/ScenarioRun.h"

using scenario::GameRun;
using scenario::Json;
using scenario::RunScript;

namespace {

TEST(PresentationScenario, ASpecialDarkensSkyAndFogForTwoSecondsThenBringsThemBack) {
    const GameRun run = RunScript("blast.script", {"--seed", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.replies.size(), run.commandLines) << run.out;
    for (const Json& r : run.replies)
        ASSERT_EQ(r["ok"], true) << r;
    int specials = 0;
    for (const Json& line : run.lines)
        specials += !line.contains("ok") && line["event"] == "GameplayEvents.PlayerSpecial";
    ASSERT_EQ(specials, 0) << "no second special may fall inside the window";

    struct Sample {
        double at;  // seconds after the special
        double red, end, sky;
    };
    const Sample samples[] = {
        {0.25, 0, 60, 0},        // dark and close
        {1.25, 0, 60, 0},        // held
        {2.30, 0.192, 432, -1},  // light again, the sky on its way back
        {2.75, 0.192, 432.4, 1.6},
    };
    // The first state as the special is announced, then one for each sample.
    const std::vector<Json> states =
        run.After("until event GameplayEvents.PlayerSpecial 600").RepliesTo("state");
    ASSERT_EQ(states.size(), 1 + std::size(samples)) << run.out;
    const double start = states[0]["time"].get<double>();
    EXPECT_EQ(states[0]["sky"]["intensity"], 1.6);
    for (std::size_t i = 0; i < std::size(samples); ++i) {
        const Sample& s = samples[i];
        const Json& state = states[1 + i];
        EXPECT_NEAR(state["time"].get<double>() - start, s.at, 0.02);
        EXPECT_NEAR(state["fog"]["color"][0].get<double>(), s.red, 1e-3) << s.at;
        EXPECT_NEAR(state["fog"]["color"][1].get<double>(), s.red > 0 ? 1 : 0, 1e-3) << s.at;
        EXPECT_NEAR(state["fog"]["end"].get<double>(), s.end, 0.5) << s.at;
        const double sky = state["sky"]["intensity"].get<double>();
        if (s.sky >= 0) {
            EXPECT_NEAR(sky, s.sky, 1e-4) << s.at;
        } else {
            EXPECT_GT(sky, 0.1) << s.at;
            EXPECT_LT(sky, 1.5) << s.at;
        }
    }
}

}  // namespace
