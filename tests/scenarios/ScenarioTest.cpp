// Whole-game scenarios: the real binary runs the scripts beside this file, and the tests read
// its JSON answers.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "tests/scenarios/ScenarioRun.h"

using scenario::Flags;
using scenario::GameRun;
using scenario::Json;
using scenario::RunGame;
using scenario::RunScript;
using scenario::Scratch;
using testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

// Before any event is raised the game already reports gameOver and cantPlay as true. One step
// moves the frame from 0 to 1 but does not start play.
TEST(Scenario, AtLaunchPlayIsNotLive) {
    const GameRun run = RunScript("launch.script");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Asserted, not just expected: the lookups below rely on each command line having its reply.
    ASSERT_EQ(run.replies.size(), run.commandLines) << run.out;
    const Json& launched = run.ReplyTo("state");
    EXPECT_EQ(launched["frame"], 0);
    EXPECT_EQ(launched["flags"], Flags(false, false, true, true));
    const Json& stepped = run.StateAfter("step");
    EXPECT_EQ(stepped["frame"], 1);
    EXPECT_EQ(stepped["flags"]["gameStarted"], false);
    EXPECT_EQ(stepped["flags"]["cantPlay"], true);
    // The end of the script is an orderly quit.
    EXPECT_THAT(run.err, HasSubstr("quit after 1 frames"));
}

// The script raises the events in turn, so each expected set of flags builds on the one before.
// GameOver clears gameStarted, and Resume sets it again without another GameStart.
TEST(Scenario, FlowEventsStartPauseEndAndResumePlay) {
    const GameRun run = RunScript("play_flow.script");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.replies.size(), run.commandLines) << run.out;
    for (const Json& reply : run.replies)
        EXPECT_EQ(reply["ok"], true) << reply;
    // Finds the state reply that follows the given raise in the script. The deduced return type is
    // a plain Json, so the caller gets its own copy of the flags.
    const auto flagsAfter = [&run](const char* raise) {
        return run.StateAfter(std::string("raise GameEvents.") + raise)["flags"];
    };
    EXPECT_EQ(flagsAfter("GameStart"), Flags(true, false, false, false));  // live
    EXPECT_EQ(flagsAfter("GamePaused"), Flags(true, true, false, true));   // still started
    EXPECT_EQ(flagsAfter("GameUnpaused"), Flags(true, false, false, false));
    EXPECT_EQ(flagsAfter("GameOver"), Flags(false, false, true, true));  // lost
    EXPECT_EQ(flagsAfter("Resume"), Flags(true, false, false, false));
}

// A refused line uses no frames: "step x" fails, "step 2" then ends on frame 2, and the state read
// after the bogus command still says 2.
TEST(Scenario, AMalformedLineIsAnsweredAndTheNextOneRuns) {
    const GameRun run = RunScript("malformed.script");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.replies.size(), run.commandLines) << run.out;
    EXPECT_EQ(run.ReplyTo("step x")["ok"], false);
    EXPECT_THAT(run.ReplyTo("step x")["error"].get<std::string>(), HasSubstr("not \"x\""));
    // Compares the whole object, so an extra or missing key fails too. Two frames of 1/60 s give a
    // time of 2/60.
    EXPECT_EQ(run.ReplyTo("step 2"), Json({{"ok", true}, {"frame", 2}, {"time", 2.0 / 60}}));
    EXPECT_THAT(run.ReplyTo("bogus command")["error"].get<std::string>(),
                HasSubstr("unknown command \"bogus\""));
    EXPECT_EQ(run.ReplyTo("state")["frame"], 2);
}

// Comments, blank lines and line ends get no reply; what comes after the quit is never read.
TEST(Scenario, EachReplyIsFoundByTheLineItAnswers) {
    // Of these eight lines four are answered: step 2, state, bogus and quit.
    const GameRun run =
        RunGame({"--script", "-"}, "# a comment\n\nstep 2\r\n \t\n  state \nbogus\nquit\nstate\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The script line ends in a carriage return and "state" has spaces around it, yet both replies
    // are found under the bare command text.
    EXPECT_EQ(run.ReplyTo("step 2"), Json({{"ok", true}, {"frame", 2}, {"time", 2.0 / 60}}));
    EXPECT_EQ(run.ReplyTo("state")["frame"], 2);
    EXPECT_THAT(run.ReplyTo("bogus")["error"].get<std::string>(), HasSubstr("unknown command"));
    EXPECT_EQ(run.ReplyTo("quit")["ok"], true);
    // The script holds two state lines, but the second stands after quit, so one reply is right.
    EXPECT_EQ(run.RepliesTo("state").size(), 1u);
    // After narrows the search to what follows quit. A lookup that finds no reply throws; it does
    // not hand back an empty value.
    EXPECT_THROW(run.After("quit").ReplyTo("state"), std::runtime_error);
}

// A command that times out gets an error reply, but the script goes on to its state line and the
// process still exits with 0.
TEST(Scenario, UntilEventTimesOutWithAnErrorOnTheUnscaledClock) {
    const GameRun run = RunScript("until_timeout.script");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.replies.size(), run.commandLines) << run.out;
    EXPECT_EQ(run.ReplyTo("until event GameEvents.LevelPassed 0.5"),
              Json({{"ok", false},
                    {"error",
                     "until: GameEvents.LevelPassed was not raised within "
                     "0.5 s of the unscaled clock"}}));
    // Half a second at 60 frames a second is 30 frames, so the wait ends on frame 30 when it
    // starts from frame 0.
    EXPECT_EQ(run.ReplyTo("state")["frame"], 30);
    // The small tolerance leaves room for floating-point rounding in the clock.
    EXPECT_NEAR(run.ReplyTo("state")["unscaledTime"].get<double>(), 0.5, 1e-9);
}

TEST(Scenario, TapsBecomeTapCommandsInThePressFrameAndUntilSeesARaise) {
    const GameRun run = RunScript("taps.script");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> taps;
    for (const Json& line : run.lines) {
        // Lines without an "event" key yield an empty string here, which the prefix test then
        // drops.
        const std::string event = line.value("event", "");
        // rfind with position 0 can match only at the start, so this is a prefix test. It also
        // keeps out the until reply, which has an "event" key of its own.
        if (event.rfind("InputEvents.", 0) == 0) {
            taps.push_back(event + " " + std::to_string(line["frame"].get<int>()));
        }
    }
    // Each tap presses in the first frame it runs and releases in the second.
    EXPECT_THAT(taps,
                testing::ElementsAre("InputEvents.OnTapLeft 11", "InputEvents.OnTapRight 13"));
    const Json& until = run.ReplyTo("until event GameplayEvents.PlayerSpawned 5");
    EXPECT_EQ(until["ok"], true) << run.out;
    EXPECT_EQ(until["event"], "GameplayEvents.PlayerSpawned");
}

// The raw stdout text is compared, not the parsed JSON, so a change in the order of lines or keys,
// or in how a number is printed, fails as well.
TEST(Scenario, TheSameScriptAndSeedGiveByteIdenticalOutput) {
    const GameRun first = RunScript("tour.script", {"--seed", "42"});
    const GameRun second = RunScript("tour.script", {"--seed", "42"});
    EXPECT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(first.out, second.out);
    // The tour exercises every command; a few spot checks that it ran as written.
    ASSERT_EQ(first.replies.size(), first.commandLines) << first.out;
    // Here lines counts the trace output as well as the replies, so more lines than replies proves
    // that something was traced.
    EXPECT_GT(first.lines.size(), first.replies.size());  // trace lines
    EXPECT_EQ(first.ReplyTo("trace on"), Json({{"ok", true}, {"trace", true}}));
    EXPECT_EQ(first.After("raise GameEvents.GameOver").ReplyTo("tree")["ok"], true);
}

TEST(Scenario, TraceLinesComeInRaisingOrderBeforeTheirReply) {
    const GameRun run = RunScript("tour.script");
    // "debug _guiIsEnabled false" stores the switch, then raises its event.
    const Json& stored = run.ReplyTo("debug _guiIsEnabled false");
    // Reading a missing key with [] on a const Json is undefined behaviour. value() with a default
    // lets an error reply fail here, before the plain lookups below.
    ASSERT_EQ(stored.value("member", ""), "_guiIsEnabled") << run.out;
    const std::vector<Json>& echoed = run.EchoedDuring("debug _guiIsEnabled false");
    ASSERT_FALSE(echoed.empty()) << run.out;
    // Only the last echoed line is checked, so other raises may come before it within the same
    // command.
    EXPECT_EQ(echoed.back()["event"], "DebugEvents.GUIOptionChanged");
    EXPECT_EQ(echoed.back()["args"], Json::array({false}));
    EXPECT_EQ(stored["value"], false);
}

// The script has no "trace on" line, so the echo can come only from the flag. No step runs either,
// which is why the raise and the quit both report frame 0.
TEST(Scenario, TheTraceFlagEchoesFromTheStartAndStdinCanBeTheScript) {
    const GameRun run =
        RunGame({"--trace", "--script", "-"}, "raise GameEvents.GameStart\nstate\nquit\nstate\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // One echoed raise plus the replies to raise, state and quit. An answer to the state after
    // quit would make it five.
    ASSERT_EQ(run.lines.size(), 4u) << run.out;
    EXPECT_THAT(run.EchoedDuring("raise GameEvents.GameStart"),
                testing::ElementsAre(Json({{"event", "GameEvents.GameStart"},
                                           {"frame", 0},
                                           {"time", 0.0},
                                           {"args", Json::array()}})));
    EXPECT_EQ(run.ReplyTo("raise GameEvents.GameStart"), Json({{"ok", true}}));
    EXPECT_EQ(run.ReplyTo("state")["flags"]["cantPlay"], false);
    // Nothing after quit is read.
    EXPECT_EQ(run.ReplyTo("quit"), Json({{"ok", true}, {"frame", 0}}));
}

// Without a script there are no commands to answer, so the JSON lines on stdout are all traced
// raises.
TEST(Scenario, TheTraceFlagAloneEchoesAPlainRun) {
    const GameRun run = RunGame({"--trace", "--seconds", "0.5"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Guards the fixed indexes 0 and 1 below.
    ASSERT_GE(run.lines.size(), 2u) << run.out;
    EXPECT_TRUE(run.replies.empty());
    // The level loader builds the first level as the game scene comes up.
    EXPECT_EQ(run.lines[0]["event"], "GameEvents.LoadLevel");
    EXPECT_EQ(run.lines[0]["frame"], 1);
    EXPECT_EQ(run.lines[1]["event"], "GameEvents.LevelLoaded");
    EXPECT_TRUE(run.lines[1]["args"][0].is_string()) << run.lines[1];
}

TEST(Scenario, BadLaunchOptionsAreRefused) {
    struct Case {
        // Must not be empty: the failure text below prints args[0].
        std::vector<std::string> args;
        int exitCode;
        const char* message;
    };
    // Several of these options work on their own and are refused only in combination: --script
    // with --seconds, --levels without --autoplay, and an unattended run together with a script.
    const Case cases[] = {
        {{"--script", "/no/such/script"}, 2, "no script file named /no/such/script"},
        {{"--script", ""}, 2, "no script file named"},
        {{"--script", "-", "--seconds", "1"}, 2, "excludes"},
        {{"--levels", "3"}, 2, "--levels requires --autoplay"},
        {{"--autoplay", "--levels", "3", "--script", "-"}, 2, "excludes"},
    };
    for (const Case& c : cases) {
        const GameRun run = RunGame(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args[0];
        EXPECT_THAT(run.err, HasSubstr(c.message));
        // The refusal goes to stderr alone, so a program reading stdout for JSON gets nothing at
        // all.
        EXPECT_EQ(run.out, "");
    }
}

// The first step runs, but its reply has no reader left. The game then quits after frame 1 without
// running the second step, and still exits with 0.
TEST(Scenario, AReaderThatGoesAwayEndsTheRunInOrder) {
    const GameRun run = RunGame({"--script", "-"}, "step\nstep\nstate\n", true);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.err, HasSubstr("the script's output is closed; quitting"));
    EXPECT_THAT(run.err, HasSubstr("quit after 1 frames"));
}

// Thousands of random, truncated and binary lines through the real binary: it answers every
// one of them and ends well.
TEST(Scenario, TheGameSurvivesAndAnswersAFuzzedScript) {
    // The fixed seed repeats the same script on each run with the same standard library. Another
    // library may map the numbers differently, since the distribution's algorithm is not
    // standardised.
    std::mt19937 random(7);
    // Returns 0 to below - 1, so below must be at least 1; a zero would give the distribution an
    // invalid range.
    auto number = [&random](int below) {
        return std::uniform_int_distribution<int>(0, below - 1)(random);
    };
    // "quit" is left out on purpose: lines after it get no reply, which would upset the count of
    // expected answers.
    const std::vector<std::string> words = {"step",
                                            "wait",
                                            "waitreal",
                                            "until",
                                            "event",
                                            "tap",
                                            "press",
                                            "click",
                                            "state",
                                            "tree",
                                            "raise",
                                            "debug",
                                            "prefs",
                                            "trace",
                                            "autoplay",
                                            "left",
                                            "right",
                                            "on",
                                            "off",
                                            "0",
                                            "1",
                                            "-1",
                                            "0.5",
                                            "2",
                                            "nan",
                                            "inf",
                                            "1e9",
                                            "1e-9",
                                            "GameEvents.GameStart",
                                            "GameEvents.GamePaused",
                                            "GameEvents.Resume",
                                            "GameplayEvents.Haptic",
                                            "DebugEvents.ChangeFOV",
                                            "GameplayEvents.OnPunch",
                                            "_guiIsEnabled",
                                            "_difficulty",
                                            "#"};
    std::string script;
    int expected = 0;
    for (int i = 0; i < 2500; ++i) {
        std::string line;
        // About one line in ten is 0 to 59 random bytes; the others are made of words from the
        // list.
        if (number(10) == 0) {
            for (int b = number(60); b > 0; --b) {
                char c = static_cast<char>(number(256));
                // A newline among the random bytes would split the line in two and make the
                // expected count wrong, so it becomes a carriage return.
                line += c == '\n' ? '\r' : c;
            }
        } else {
            // Counts down to and including 0, so a line gets one to five words.
            for (int w = number(5); w >= 0; --w)
                line += (line.empty() ? "" : " ") + words[number(static_cast<int>(words.size()))];
            // One word line in five is cut at a random length. For "step 2", six characters long,
            // number(7) gives 0 to 6, so the cut can empty the line or leave it whole. The + 1
            // also keeps the argument above zero.
            if (number(5) == 0) line.resize(number(static_cast<int>(line.size()) + 1));
        }
        // Now and then the line is replaced by one very long word.
        if (number(100) == 0) line = std::string(5000, 'x');
        // Has to come after the cut and the replacement, because the text finally sent decides
        // whether a reply is due.
        if (testing_support::IsAnswered(line)) ++expected;
        script += line + "\n";
    }
    // A known ending adds two replies. The last must be a good state reply, which shows that the
    // game still works after the random lines.
    script += "trace off\nstate\n";
    expected += 2;

    Scratch scratch;
    const fs::path file = scratch.path() / "fuzz.script";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the game opens it. Binary mode keeps the random bytes unchanged.
    std::ofstream(file, std::ios::binary) << script;
    const GameRun run = RunGame({"--script", file.string()});
    // Cuts stderr short, as thousands of refused lines could swamp the failure message.
    EXPECT_EQ(run.exitCode, 0) << run.err.substr(0, 2000);
    EXPECT_EQ(static_cast<int>(run.replies.size()), expected);
    ASSERT_FALSE(run.replies.empty());
    EXPECT_EQ(run.replies.back()["ok"], true);
    EXPECT_TRUE(run.replies.back().contains("flags"));
}

}  // namespace
