// Keys, pause, resize and screenshots through the automation driver, headless.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/scenarios/ScenarioRun.h"

namespace {

using scenario::GameRun;
using scenario::Json;
using scenario::RunGame;
using testing::HasSubstr;

// Every trace line raised between reply `from` and the reply after it.
std::vector<std::string> EventsAfterReply(const GameRun& run, std::size_t from) {
    std::vector<std::string> events;
    std::size_t replies = 0;
    for (const Json& line : run.lines) {
        if (line.contains("ok")) {
            ++replies;
            continue;
        }
        if (replies == from + 1) events.push_back(line["event"]);
    }
    return events;
}

bool Has(const std::vector<std::string>& events, const std::string& name) {
    return std::find(events.begin(), events.end(), name) != events.end();
}

TEST(KeyScenario, ArrowsAndLettersTapTheirHalfAndEnterPressesPlay) {
    const GameRun run = RunGame({"--script", "-"},
                                "step 5\ntrace on\nkey Left\nkey D\nkey right\nkey Return\n"
                                "step 3\nstate\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.Reply(2)["key"], "Left");
    const std::vector<std::string> afterLeft = EventsAfterReply(run, 1);
    EXPECT_TRUE(Has(afterLeft, "InputEvents.OnTapLeft")) << run.out;
    EXPECT_TRUE(Has(EventsAfterReply(run, 2), "InputEvents.OnTapRight")) << run.out;
    EXPECT_TRUE(Has(EventsAfterReply(run, 3), "InputEvents.OnTapRight")) << run.out;
    // The tap of a key lands in the frames of its own command, one tap per key.
    EXPECT_EQ(std::count(afterLeft.begin(), afterLeft.end(), "InputEvents.OnTapLeft"), 1);
    std::vector<std::string> afterEnter = EventsAfterReply(run, 4);
    const std::vector<std::string> more = EventsAfterReply(run, 5);
    afterEnter.insert(afterEnter.end(), more.begin(), more.end());
    EXPECT_TRUE(Has(afterEnter, "GameEvents.PreloadGame")) << run.out;
    EXPECT_EQ(run.Reply(7)["preMatchScreens"], 1);
}

TEST(KeyScenario, EscapePausesLivePlayHoldingGameTimeAndTheSlowMotionRamp) {
    const GameRun run = RunGame(
        {"--script", "-"},
        "step 2\nraise GameEvents.GameStart\nstep 5\nraise GameplayEvents.Slowmotion 5\nstep 30\n"
        "key Escape\nstate\nstep 60\nstate\nkey Escape\nstep 30\nstate\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json& paused = run.Reply(6);
    const Json& later = run.Reply(8);
    const Json& resumed = run.Reply(11);
    EXPECT_EQ(paused["flags"]["gamePaused"], true);
    EXPECT_EQ(later["flags"]["gamePaused"], true);
    // Nothing moves while paused: game time, the ramp and the fighters stand; real time runs.
    EXPECT_EQ(later["time"], paused["time"]);
    EXPECT_EQ(later["timeScale"], paused["timeScale"]);
    EXPECT_EQ(later["player"]["position"], paused["player"]["position"]);
    EXPECT_NEAR(later["unscaledTime"].get<double>() - paused["unscaledTime"].get<double>(), 1.0,
                1e-9);
    EXPECT_LT(paused["timeScale"].get<double>(), 1.0);
    EXPECT_EQ(resumed["flags"]["gamePaused"], false);
    EXPECT_GT(resumed["time"].get<double>(), later["time"].get<double>());
    // The ramp goes on from where it stood: 1.1 s of it at most, not the 2.1 s since it began.
    EXPECT_GT(resumed["timeScale"].get<double>(), later["timeScale"].get<double>());
    EXPECT_LT(resumed["timeScale"].get<double>(), 1.15 / 5);
}

TEST(KeyScenario, EscapeOutsideLivePlayPausesNothing) {
    const GameRun run = RunGame({"--script", "-"}, "step 5\nkey Escape\nstate\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.Reply(2)["flags"]["gamePaused"], false);
}

TEST(KeyScenario, BadKeysResizesAndHeadlessScreenshotsAreAnsweredWithErrors) {
    const GameRun run = RunGame({"--script", "-"},
                                "key Hyper\nkey\nresize 0 100\nresize 100 20000\nresize 10 x\n"
                                "screenshot shot.png\nresize 300 500\nstep 1\ntap right\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.Reply(0)["error"].get<std::string>(), HasSubstr("no key named \"Hyper\""));
    EXPECT_EQ(run.Reply(1)["ok"], false);
    for (std::size_t i = 2; i <= 4; ++i)
        EXPECT_EQ(run.Reply(i)["ok"], false) << run.Reply(i);
    EXPECT_EQ(run.Reply(5), Json({{"ok", false}, {"error", "no renderer in a headless run"}}));
    EXPECT_EQ(run.Reply(6), Json({{"ok", true}, {"width", 300}, {"height", 500}}));
    // Taps follow the new screen.
    EXPECT_EQ(run.Reply(8)["x"], 225.0);
    EXPECT_EQ(run.Reply(8)["y"], 250.0);
}

}  // namespace
