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

extern char** environ;

using Json = nlohmann::ordered_json;
using testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

// What one run of the game left behind.
struct GameRun {
    int exitCode = -1;
    std::string out;
    std::string err;
    std::vector<Json> lines;    // every stdout line, parsed
    std::vector<Json> replies;  // the lines that answer a command

    const Json& Reply(std::size_t i) const { return replies.at(i); }
};

fs::path ScriptPath(const std::string& name) {
    return fs::path(__FILE__).parent_path() / name;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A scratch folder per run: its input, its output, and its data directory, so that no run sees
// what an earlier one saved.
class Scratch {
  public:
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "hopbrawl-scenario-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no scratch folder");
        path_ = pattern;
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Runs the binary with these arguments and this standard input. A run that has not ended
// after two minutes is stopped and fails the test: a hang is a fault, not a slow machine.
GameRun RunGame(std::vector<std::string> args, const std::string& input = "",
                bool stdoutClosed = false) {
    const char* binary = std::getenv("HOPBRAWL_BINARY");
    if (!binary) {
        ADD_FAILURE() << "HOPBRAWL_BINARY is not set";
        return {};
    }
    Scratch scratch;
    const fs::path in = scratch.path() / "stdin";
    const fs::path out = scratch.path() / "stdout";
    const fs::path err = scratch.path() / "stderr";
    std::ofstream(in, std::ios::binary) << input;

    args.insert(args.begin(),
                {binary, "--headless", "--data-dir", (scratch.path() / "data").string()});
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, in.c_str(), O_RDONLY, 0);
    int pipeEnds[2] = {-1, -1};
    if (stdoutClosed) {
        // A pipe whose reader has already gone.
        if (pipe(pipeEnds) != 0) throw std::runtime_error("no pipe");
        close(pipeEnds[0]);
        posix_spawn_file_actions_adddup2(&files, pipeEnds[1], 1);
    } else {
        posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    }
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, binary, &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (pipeEnds[1] >= 0) close(pipeEnds[1]);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << binary;
        return {};
    }

    GameRun run;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ADD_FAILURE() << "the game did not end";
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = ReadAll(out);
    run.err = ReadAll(err);
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        Json parsed = Json::parse(line, nullptr, false);
        EXPECT_FALSE(parsed.is_discarded()) << "not JSON on stdout: " << line;
        if (parsed.contains("ok")) run.replies.push_back(parsed);
        run.lines.push_back(std::move(parsed));
    }
    return run;
}

GameRun RunScript(const std::string& name, std::vector<std::string> more = {}) {
    more.insert(more.begin(), {"--script", ScriptPath(name).string()});
    return RunGame(more);
}

Json Flags(bool started, bool paused, bool over, bool cantPlay) {
    return {{"gameStarted", started},
            {"gamePaused", paused},
            {"gameOver", over},
            {"cantPlay", cantPlay}};
}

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
        {{"--autoplay"}, 2, "--autoplay: not available yet"},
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
