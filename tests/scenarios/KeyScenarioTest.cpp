// Keys, pause, resize and screenshots through the automation driver, headless.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/scenarios/ScenarioRun.h"

namespace {

using scenario::GameRun;
using scenario::Json;
using scenario::RunGame;
using testing::HasSubstr;

// The events traced while that command ran.
std::vector<std::string> EventsDuring(const GameRun& run, std::string_view command) {
    std::vector<std::string> events;
    for (const Json& line : run.EchoedDuring(command))
        events.push_back(line["event"]);
    return events;
}

// The whole name has to match, including its "InputEvents." or "GameEvents." prefix.
bool Has(const std::vector<std::string>& events, const std::string& name) {
    return std::find(events.begin(), events.end(), name) != events.end();
}

TEST(KeyScenario, ArrowsAndLettersTapTheirHalfAndEnterPressesPlay) {
    // Tracing is switched on before the first key, because the checks below read the events echoed
    // while each key command ran. The lower-case "right" shows that key names are accepted in
    // either case.
    const GameRun run = RunGame({"--script", "-"},
                                "step 5\ntrace on\nkey Left\nkey D\nkey right\nkey Return\n"
                                "step 3\nstate\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.ReplyTo("key Left")["key"], "Left");
    const std::vector<std::string> afterLeft = EventsDuring(run, "key Left");
    EXPECT_TRUE(Has(afterLeft, "InputEvents.OnTapLeft")) << run.out;
    EXPECT_TRUE(Has(EventsDuring(run, "key D"), "InputEvents.OnTapRight")) << run.out;
    EXPECT_TRUE(Has(EventsDuring(run, "key right"), "InputEvents.OnTapRight")) << run.out;
    // The tap of a key lands in the frames of its own command, one tap per key.
    EXPECT_EQ(std::count(afterLeft.begin(), afterLeft.end(), "InputEvents.OnTapLeft"), 1);
    // The preload may be raised in the frames of the key command or in the three steps after it,
    // so the events of both are joined before looking for it.
    std::vector<std::string> afterEnter = EventsDuring(run, "key Return");
    const std::vector<std::string> more = EventsDuring(run, "step 3");
    afterEnter.insert(afterEnter.end(), more.begin(), more.end());
    EXPECT_TRUE(Has(afterEnter, "GameEvents.PreloadGame")) << run.out;
    EXPECT_EQ(run.ReplyTo("state")["preMatchScreens"], 1);
}

TEST(KeyScenario, EscapePausesLivePlayHoldingGameTimeAndTheSlowMotionRamp) {
    // The slow motion starts 30 steps before the pause, so the ramp is under way when Escape stops
    // it. Another 60 steps pass while paused, then 30 more after the second Escape.
    const GameRun run = RunGame(
        {"--script", "-"},
        "step 2\nraise GameEvents.GameStart\nstep 5\nraise GameplayEvents.Slowmotion 5\nstep 30\n"
        "key Escape\nstate\nstep 60\nstate\nkey Escape\nstep 30\nstate\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json& paused = run.StateAfter("key Escape");
    const Json& later = run.StateAfter("step 60");
    // Escape is pressed twice in this script. Searching from "step 60" onwards skips the first
    // press, and the state found is the one taken 30 steps after resuming.
    const Json& resumed = run.After("step 60").StateAfter("key Escape");
    EXPECT_EQ(paused["flags"]["gamePaused"], true);
    EXPECT_EQ(later["flags"]["gamePaused"], true);
    // Nothing moves while paused: game time, the ramp and the fighters stand; real time runs.
    EXPECT_EQ(later["time"], paused["time"]);
    EXPECT_EQ(later["timeScale"], paused["timeScale"]);
    EXPECT_EQ(later["player"]["position"], paused["player"]["position"]);
    // Each step is a sixtieth of a second of real time, so 60 of them make 1.0 s although game
    // time stood still.
    EXPECT_NEAR(later["unscaledTime"].get<double>() - paused["unscaledTime"].get<double>(), 1.0,
                1e-9);
    // The ramp must still be below full speed here, or an unchanged scale during the pause would
    // prove nothing.
    EXPECT_LT(paused["timeScale"].get<double>(), 1.0);
    EXPECT_EQ(resumed["flags"]["gamePaused"], false);
    EXPECT_GT(resumed["time"].get<double>(), later["time"].get<double>());
    // The ramp goes on from where it stood: 1.1 s of it at most, not the 2.1 s since it began.
    EXPECT_GT(resumed["timeScale"].get<double>(), later["timeScale"].get<double>());
    // The scale climbs by a fifth per real second. The 30 steps before the pause and 30 after give
    // 1.0 s, about 0.2, and the limit of 0.23 leaves room for the key commands' own frames.
    // Counting the paused second too would give about 0.42.
    EXPECT_LT(resumed["timeScale"].get<double>(), 1.15 / 5);
}

// No GameStart is raised in this script, so the key arrives before a match is live.
TEST(KeyScenario, EscapeOutsideLivePlayPausesNothing) {
    const GameRun run = RunGame({"--script", "-"}, "step 5\nkey Escape\nstate\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.ReplyTo("state")["flags"]["gamePaused"], false);
}

TEST(KeyScenario, BadKeysResizesAndHeadlessScreenshotsAreAnsweredWithErrors) {
    const GameRun run = RunGame({"--script", "-"},
                                "key Hyper\nkey\nresize 0 100\nresize 100 20000\nresize 10 x\n"
                                "screenshot shot.png\nresize 300 500\nstep 1\ntap right\nquit\n");
    // A refused command is answered with ok false and the script carries on, so the run still ends
    // with exit code 0.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.ReplyTo("key Hyper")["error"].get<std::string>(),
                HasSubstr("no key named \"Hyper\""));
    EXPECT_EQ(run.ReplyTo("key")["ok"], false);
    // A zero width, a height that is too large and a value that isn't a number are each refused.
    for (const char* resize : {"resize 0 100", "resize 100 20000", "resize 10 x"})
        EXPECT_EQ(run.ReplyTo(resize)["ok"], false) << run.ReplyTo(resize);
    EXPECT_EQ(run.ReplyTo("screenshot shot.png"),
              Json({{"ok", false}, {"error", "no renderer in a headless run"}}));
    EXPECT_EQ(run.ReplyTo("resize 300 500"), Json({{"ok", true}, {"width", 300}, {"height", 500}}));
    // Taps follow the new screen.
    EXPECT_EQ(run.ReplyTo("tap right")["x"], 225.0);
    EXPECT_EQ(run.ReplyTo("tap right")["y"], 250.0);
}

}  // namespace
