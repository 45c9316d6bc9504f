// What a player hears around a won level, read from the real binary's state.
#include <gmock/gmock.h>

#include "tests/scenarios/ScenarioRun.h"

using scenario::GameRun;
using scenario::Json;
using scenario::RunScript;

namespace {

TEST(AudioScenario, AWonLevelDucksTheLevelTrackForAboutThreeSecondsUnderTheWinJingle) {
    const GameRun run = RunScript("win_music.script");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.replies.size(), run.commandLines) << run.out;
    for (const Json& r : run.replies)
        ASSERT_EQ(r["ok"], true) << r;
    // The states, 0, 0.25, 0.55, 2.05, 2.55 and 3.05 s after the level was won.
    const std::vector<Json> states =
        run.After("until event GameEvents.LevelPassed 900").RepliesTo("state");
    ASSERT_EQ(states.size(), 6u) << run.out;
    const auto audio = [&states](std::size_t i) { return states[i]["audio"]; };

    const Json won = audio(0);
    const Json track = won["music"]["clip"];
    EXPECT_THAT(track.get<std::string>(), testing::AnyOf("Arena Drive", "Rooftop Bounce"));
    EXPECT_GT(won["music"]["volume"].get<double>(), 0.95);
    EXPECT_EQ(won["snapshot"], "normal");
    EXPECT_EQ(won["musicDb"], 0);

    EXPECT_LT(audio(1)["music"]["volume"].get<double>(), 0.9);  // fading down
    EXPECT_GT(audio(1)["music"]["volume"].get<double>(), 0.1);
    EXPECT_TRUE(audio(1)["single"]["clip"].is_null() || audio(1)["single"]["playing"] == false);

    for (std::size_t i : {2u, 3u}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(audio(i)["single"]["clip"], "Win Fanfare");
        EXPECT_EQ(audio(i)["single"]["playing"], true);
        EXPECT_LT(audio(i)["music"]["volume"].get<double>(), 0.05);
        EXPECT_EQ(audio(i)["music"]["clip"], track);  // the same track, silent underneath
        EXPECT_EQ(audio(i)["music"]["playing"], true);
    }
    EXPECT_LT(audio(4)["music"]["volume"].get<double>(), 0.9);   // 2.55 s: coming back
    EXPECT_GT(audio(5)["music"]["volume"].get<double>(), 0.95);  // 3.05 s: back
    EXPECT_EQ(audio(5)["music"]["clip"], track);
    EXPECT_EQ(audio(5)["single"]["playing"], false);  // the jingle is over
}

}  // namespace
