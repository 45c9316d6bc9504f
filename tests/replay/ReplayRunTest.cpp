// Sessions recorded by the real binary and played back by it: headless, scripted, in a window
// under a virtual display, killed half-way; and files that are no replay of this build.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/replay/ReplayWriter.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempDir.h"
#include "tests/support/VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::StartsWith;
using testing_support::GameRun;
using testing_support::TempDir;

// Runs the game to its end; one killed by killWhen (polled meanwhile) ends on SIGKILL. Twenty
// levels recorded under the sanitizers take minutes.
GameRun RunGame(std::vector<std::string> args, const std::string& input = "",
                std::map<std::string, std::string> env = {},
                const std::function<bool()>& killWhen = {}) {
    testing_support::Launch launch = testing_support::GameLaunch(std::move(args), input);
    launch.env = std::move(env);
    launch.timeout = std::chrono::minutes(5);
    testing_support::Process game(launch);
    return testing_support::WaitForRun(game, killWhen);
}

// The stderr line that starts with "replay: ", or empty.
std::string SummaryLine(const GameRun& run) {
    std::string found;
    for (const std::string& line : run.ErrLines()) {
        if (line.starts_with("replay: ")) found = line;
    }
    return found;
}

// The stdout lines that are trace lines ({"event":...}), each with its newline.
std::string TraceLines(const GameRun& run) {
    std::istringstream lines(run.out);
    std::string trace;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("{\"event\":")) trace += line + "\n";
    }
    return trace;
}

constexpr const char* kSummary =
    "replay: [0-9]+ frames, level [0-9]+, coins [0-9]+, digest [0-9a-f]{16}";

// A script that does to the game everything a script can do to it: presses by place, by side
// and by button, keys (the pause among them), raised events, a debug switch, a resize and the
// player bot for a while.
constexpr const char* kBusyScript = R"(step 30
click Play
wait 4
tap left
tap right
key Right
key Escape
step 10
key Escape
raise DebugEvents.ChangeFOV 10
debug _guiIsEnabled false
resize 720 1280
press 100 200
autoplay on
wait 20
autoplay off
state
raise GameEvents.GameStart
)";

class ReplayRun : public ::testing::Test {
  protected:
    TempDir dir;
    fs::path Data(const std::string& name = "data") const { return dir / name; }
    fs::path File(const std::string& name = "run.replay") const { return dir / name; }

    GameRun Record(std::vector<std::string> args, const std::string& input = "") {
        args.insert(args.end(), {"--data-dir", Data().string(), "--record", File().string()});
        return RunGame(args, input);
    }
    GameRun Replay(std::vector<std::string> more = {}, const fs::path& file = {}) {
        more.insert(more.begin(), {"--replay", (file.empty() ? File() : file).string()});
        return RunGame(more);
    }
};

void ExpectSameRun(const GameRun& recorded, const GameRun& replayed) {
    EXPECT_EQ(recorded.exitCode, 0) << recorded.err;
    EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_THAT(SummaryLine(recorded), MatchesRegex(kSummary)) << recorded.err;
    EXPECT_EQ(SummaryLine(replayed), SummaryLine(recorded));
    // Byte for byte, and not trivially: the run raised events.
    EXPECT_EQ(replayed.out, TraceLines(recorded));
    EXPECT_THAT(TraceLines(recorded), HasSubstr("GameEvents.GameStart"));
}

TEST_F(ReplayRun, AnAutoplaySessionOfTwentyLevelsReplaysToTheSameSummary) {
    const GameRun recorded = Record({"--headless", "--autoplay", "--levels", "20", "--seed", "11"});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    EXPECT_THAT(recorded.out, HasSubstr("20 levels: "));
    const GameRun replayed = Replay();
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_THAT(SummaryLine(recorded), MatchesRegex(kSummary));
    EXPECT_EQ(SummaryLine(replayed), SummaryLine(recorded));
    EXPECT_THAT(SummaryLine(recorded), testing::Not(HasSubstr("coins 0,")));
}

TEST_F(ReplayRun, AScriptedSessionReplaysToTheSameTraceAndStateAndRecordingChangesNothing) {
    const GameRun recorded =
        Record({"--headless", "--seed", "3", "--trace", "--script", "-"}, kBusyScript);
    EXPECT_THAT(recorded.out, testing::Not(HasSubstr("\"ok\":false"))) << recorded.out;
    ExpectSameRun(recorded, Replay({"--trace"}));

    const GameRun plain = RunGame({"--headless", "--seed", "3", "--trace", "--script", "-",
                                   "--data-dir", Data("plain").string()},
                                  kBusyScript);
    EXPECT_EQ(plain.out, recorded.out);
}

TEST_F(ReplayRun, AWindowedSessionWithTheDebugPanelReplaysHeadlessAndWatched) {
    const testing_support::VirtualDisplay display;
    ASSERT_TRUE(display.running()) << display.error();
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    // The debug panel's coins button and fog switch, worked by pointer as a hand would.
    const char* script = R"(step 20
key F1
click #Money
click AddMoney_1000
click #Background
click SetFog
key F1
click Play
wait 4
tap left
tap right
key Right
key Left
key Escape
step 5
key Escape
resize 600 1000
wait 2
raise DebugEvents.ChangeFOV 10
)";
    const GameRun recorded = Record({"--seed", "5", "--trace", "--script", "-"}, script);
    EXPECT_THAT(recorded.out, testing::Not(HasSubstr("\"ok\":false"))) << recorded.out;
    EXPECT_THAT(SummaryLine(recorded), HasSubstr("coins 1000,"));
    ExpectSameRun(recorded, Replay({"--trace"}));
    ExpectSameRun(recorded, Replay({"--trace", "--watch"}));
}

TEST_F(ReplayRun, ARecordingKilledHalfWayReplaysItsWholeFramesWithPartial) {
    const fs::path file = File();
    const GameRun killed = RunGame({"--headless", "--autoplay", "--seed", "2", "--trace",
                                    "--data-dir", Data().string(), "--record", file.string()},
                                   "", {}, [&file] {
                                       std::error_code ec;
                                       return fs::file_size(file, ec) > 4000 && !ec;
                                   });
    ASSERT_EQ(killed.exitCode, 128 + SIGKILL);

    const GameRun refused = Replay();
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_THAT(refused.err, MatchesRegex("hopbrawl: the replay .* is cut short after frame "
                                          "[0-9]+ .*--partial.*\n"));

    const GameRun partial = Replay({"--partial", "--trace"});
    ASSERT_EQ(partial.exitCode, 0) << partial.err;
    ASSERT_THAT(SummaryLine(partial), MatchesRegex(kSummary));
    const long frames = std::stol(SummaryLine(partial).substr(8));
    EXPECT_GT(frames, 100);
    // The recorded trace up to the last whole frame, and not a line more or less.
    std::string upToThere;
    std::istringstream lines(TraceLines(killed));
    for (std::string line; std::getline(lines, line);) {
        const auto parsed = nlohmann::json::parse(line, nullptr, false);
        if (!parsed.is_discarded() && parsed["frame"].get<long>() <= frames) {
            upToThere += line + "\n";
        }
    }
    EXPECT_EQ(partial.out, upToThere);
}

TEST_F(ReplayRun, TheReplayStartsFromTheRecordedSaveAndNeverTouchesTheUsers) {
    // A save with coins in it, then a short session recorded on it.
    ASSERT_EQ(RunGame({"--headless", "--autoplay", "--levels", "2", "--seed", "6", "--data-dir",
                       Data().string()})
                  .exitCode,
              0);
    const GameRun recorded = Record({"--headless", "--script", "-"}, "step 10\n");
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    EXPECT_THAT(SummaryLine(recorded), testing::Not(HasSubstr("coins 0,")));
    const auto saved = fs::last_write_time(Data() / "prefs.db");

    // The user's data directory and the temporary one, both watched.
    const fs::path home = dir / "home", temp = dir / "tmp";
    fs::create_directories(home);
    fs::create_directories(temp);
    const GameRun replayed = RunGame({"--replay", File().string()}, "",
                                     {{"HOME", home.string()},
                                      {"XDG_DATA_HOME", (home / "data").string()},
                                      {"TMPDIR", temp.string()}});
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_EQ(SummaryLine(replayed), SummaryLine(recorded));
    EXPECT_TRUE(fs::is_empty(home));
    EXPECT_TRUE(fs::is_empty(temp)) << "the replay's own data directory is left behind";
    EXPECT_EQ(fs::last_write_time(Data() / "prefs.db"), saved);
}

TEST_F(ReplayRun, FilesThatAreNoReplayOfThisBuildAreRefusedWithOneLine) {
    ASSERT_EQ(Record({"--headless", "--seconds", "1"}).exitCode, 0);
    const std::string good = testing_support::ReadFile(File());

    engine::replay::Header foreign;
    foreign.build = "hopbrawl 0.1 0123456789ab";
    std::string error;
    engine::replay::ReplayWriter::Create(File("foreign.replay"), foreign, error)->WriteEnd({});

    struct Case {
        const char* name;
        std::string bytes;  // none: the file is not there
        const char* why;
    };
    std::string version = good, flipped = good;
    version[engine::replay::kMagicSize] = 9;
    flipped[flipped.size() - 1] ^= 0x10;  // in the checksum
    const Case cases[] = {
        {"missing", "", "cannot be read: No such file or directory"},
        {"empty.replay", "", "is not a replay"},
        {"text.replay", "step 10\nstate\n", "is not a replay"},
        {"version.replay", version, "is a replay of format version 9; this build reads version 1"},
        {"flipped.replay", flipped, "is damaged"},
        {"cut.replay", good.substr(0, good.size() - 40), "is cut short after frame"},
        {"foreign.replay", "",
         "was recorded by another build (hopbrawl 0.1 0123456789ab); this is"},
    };
    for (const Case& c : cases) {
        const fs::path path = File(c.name);
        if (c.name != std::string("missing") && c.name != std::string("foreign.replay")) {
            std::ofstream(path, std::ios::binary) << c.bytes;
        }
        const GameRun refused = Replay({}, path);
        EXPECT_EQ(refused.exitCode, 1) << c.name;
        EXPECT_THAT(refused.err, StartsWith("hopbrawl: the replay " + path.string() + " " + c.why))
            << c.name;
        EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
    }
}

}  // namespace
