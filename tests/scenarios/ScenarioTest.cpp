// Whole-game scenarios: the real binary runs the scripts beside this file, and the tests read
// its JSON answers.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "tests/scenarios/ScenarioRun.h"

extern char** environ;

using scenario::Flags;
using scenario::GameRun;
using scenario::Json;
using scenario::RunGame;
using scenario::RunScript;
using scenario::Scratch;
using testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

TEST(Scenario, AtLaunchPlayIsNotLive) {
    const GameRun run = RunScript("launch.script");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.replies.size(), 3u) << run.out;
    EXPECT_EQ(run.Reply(0)["frame"], 0);
    EXPECT_EQ(run.Reply(0)["flags"], Flags(false, false, true, true));
    EXPECT_EQ(run.Reply(2)["frame"], 1);
    EXPECT_EQ(run.Reply(2)["flags"]["gameStarted"], false);
    EXPECT_EQ(run.Reply(2)["flags"]["cantPlay"], true);
    // The end of the script is an orderly quit.
    EXPECT_THAT(run.err, HasSubstr("quit after 1 frames"));
}

TEST(Scenario, FlowEventsStartPauseEndAndResumePlay) {
    const GameRun run = RunScript("play_flow.script");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.replies.size(), 11u) << run.out;
    for (const Json& reply : run.replies)
        EXPECT_EQ(reply["ok"], true) << reply;
    EXPECT_EQ(run.Reply(2)["flags"], Flags(true, false, false, false));   // GameStart: live
    EXPECT_EQ(run.Reply(4)["flags"], Flags(true, true, false, true));     // paused, still started
    EXPECT_EQ(run.Reply(6)["flags"], Flags(true, false, false, false));   // unpaused
    EXPECT_EQ(run.Reply(8)["flags"], Flags(false, false, true, true));    // lost
    EXPECT_EQ(run.Reply(10)["flags"], Flags(true, false, false, false));  // resumed
}

TEST(Scenario, AMalformedLineIsAnsweredAndTheNextOneRuns) {
    const GameRun run = RunScript("malformed.script");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.replies.size(), 4u) << run.out;
    EXPECT_EQ(run.Reply(0)["ok"], false);
    EXPECT_THAT(run.Reply(0)["error"].get<std::string>(), HasSubstr("not \"x\""));
    EXPECT_EQ(run.Reply(1), Json({{"ok", true}, {"frame", 2}, {"time", 2.0 / 60}}));
    EXPECT_THAT(run.Reply(2)["error"].get<std::string>(), HasSubstr("unknown command \"bogus\""));
    EXPECT_EQ(run.Reply(3)["frame"], 2);
}

TEST(Scenario, UntilEventTimesOutWithAnErrorOnTheUnscaledClock) {
    const GameRun run = RunScript("until_timeout.script");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.replies.size(), 2u) << run.out;
    EXPECT_EQ(run.Reply(0), Json({{"ok", false},
                                  {"error",
                                   "until: GameEvents.LevelPassed was not raised within "
                                   "0.5 s of the unscaled clock"}}));
    EXPECT_EQ(run.Reply(1)["frame"], 30);
    EXPECT_NEAR(run.Reply(1)["unscaledTime"].get<double>(), 0.5, 1e-9);
}

TEST(Scenario, TapsBecomeTapCommandsInThePressFrameAndUntilSeesARaise) {
    const GameRun run = RunScript("taps.script");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> taps;
    for (const Json& line : run.lines) {
        const std::string event = line.value("event", "");
        if (event.rfind("InputEvents.", 0) == 0) {
            taps.push_back(event + " " + std::to_string(line["frame"].get<int>()));
        }
    }
    // Each tap presses in the first frame it runs and releases in the second.
    EXPECT_THAT(taps,
                testing::ElementsAre("InputEvents.OnTapLeft 11", "InputEvents.OnTapRight 13"));
    const Json& until = run.replies.back();
    EXPECT_EQ(until["ok"], true) << run.out;
    EXPECT_EQ(until["event"], "GameplayEvents.PlayerSpawned");
}

TEST(Scenario, TheSameScriptAndSeedGiveByteIdenticalOutput) {
    const GameRun first = RunScript("tour.script", {"--seed", "42"});
    const GameRun second = RunScript("tour.script", {"--seed", "42"});
    EXPECT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(first.out, second.out);
    // The tour exercises every command; a few spot checks that it ran as written.
    ASSERT_EQ(first.replies.size(), 31u) << first.out;
    EXPECT_GT(first.lines.size(), first.replies.size());  // trace lines
    EXPECT_EQ(first.lines[0], Json({{"ok", true}, {"trace", true}}));
    EXPECT_EQ(first.replies.back()["ok"], true);
}

TEST(Scenario, TraceLinesComeInRaisingOrderBeforeTheirReply) {
    const GameRun run = RunScript("tour.script");
    // "debug _guiIsEnabled false" stores the switch, then raises its event.
    std::size_t at = 0;
    while (at < run.lines.size() && run.lines[at].value("member", "") != "_guiIsEnabled")
        ++at;
    ASSERT_LT(at, run.lines.size()) << run.out;
    ASSERT_GT(at, 0u);
    EXPECT_EQ(run.lines[at - 1]["event"], "DebugEvents.GUIOptionChanged");
    EXPECT_EQ(run.lines[at - 1]["args"], Json::array({false}));
    EXPECT_EQ(run.lines[at]["value"], false);
}

TEST(Scenario, TheTraceFlagEchoesFromTheStartAndStdinCanBeTheScript) {
    const GameRun run =
        RunGame({"--trace", "--script", "-"}, "raise GameEvents.GameStart\nstate\nquit\nstate\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 4u) << run.out;
    EXPECT_EQ(run.lines[0], Json({{"event", "GameEvents.GameStart"},
                                  {"frame", 0},
                                  {"time", 0.0},
                                  {"args", Json::array()}}));
    EXPECT_EQ(run.lines[1], Json({{"ok", true}}));
    EXPECT_EQ(run.lines[2]["flags"]["cantPlay"], false);
    // Nothing after quit is read.
    EXPECT_EQ(run.lines[3], Json({{"ok", true}, {"frame", 0}}));
}

TEST(Scenario, TheTraceFlagAloneEchoesAPlainRun) {
    const GameRun run = RunGame({"--trace", "--seconds", "0.5"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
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
        std::vector<std::string> args;
        int exitCode;
        const char* message;
    };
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
        EXPECT_EQ(run.out, "");
    }
}

TEST(Scenario, AReaderThatGoesAwayEndsTheRunInOrder) {
    const GameRun run = RunGame({"--script", "-"}, "step\nstep\nstate\n", true);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.err, HasSubstr("the script's output is closed; quitting"));
    EXPECT_THAT(run.err, HasSubstr("quit after 1 frames"));
}

// Whether the driver skips a line without an answer: blank or a comment once the line end
// ("\r\n" or "\n") is gone and spaces and tabs are trimmed.
bool Skipped(std::string line) {
    for (int i = 0; i < 2 && !line.empty() && line.back() == '\r'; ++i)
        line.pop_back();
    const std::size_t first = line.find_first_not_of(" \t");
    return first == std::string::npos || line[first] == '#';
}

// Thousands of random, truncated and binary lines through the real binary: it answers every
// one of them and ends well.
TEST(Scenario, TheGameSurvivesAndAnswersAFuzzedScript) {
    std::mt19937 random(7);
    auto number = [&random](int below) {
        return std::uniform_int_distribution<int>(0, below - 1)(random);
    };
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
        if (number(10) == 0) {
            for (int b = number(60); b > 0; --b) {
                char c = static_cast<char>(number(256));
                line += c == '\n' ? '\r' : c;
            }
        } else {
            for (int w = number(5); w >= 0; --w)
                line += (line.empty() ? "" : " ") + words[number(static_cast<int>(words.size()))];
            if (number(5) == 0) line.resize(number(static_cast<int>(line.size()) + 1));
        }
        if (number(100) == 0) line = std::string(5000, 'x');
        if (line.size() > 4096 || !Skipped(line)) ++expected;
        script += line + "\n";
    }
    script += "trace off\nstate\n";
    expected += 2;

    Scratch scratch;
    const fs::path file = scratch.path() / "fuzz.script";
    std::ofstream(file, std::ios::binary) << script;
    const GameRun run = RunGame({"--script", file.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err.substr(0, 2000);
    EXPECT_EQ(static_cast<int>(run.replies.size()), expected);
    ASSERT_FALSE(run.replies.empty());
    EXPECT_EQ(run.replies.back()["ok"], true);
    EXPECT_TRUE(run.replies.back().contains("flags"));
}

}  // namespace
