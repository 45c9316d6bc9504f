// The real game with its streams closed, full or unread, with option values that used to run
// forever, with a FIFO for its analytics file, and asked to quit by a signal.
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>

#include <gmock/gmock.h>

#include "tests/reliability/Workspace.h"

namespace {

namespace fs = std::filesystem;
using reliability::GameRun;
using reliability::Launch;
using reliability::Sink;
using reliability::Workspace;
using testing::HasSubstr;
using testing::Not;

// The run ends by itself after the given number of levels, so no script or signal is needed to
// stop it.
std::vector<std::string> Autoplay(const fs::path& data, int levels) {
    return {"--headless", "--data-dir", data.string(),
            "--autoplay", "--levels",   std::to_string(levels)};
}

// A log that cannot be written is lost, never fatal.
TEST(Streams, ALogThatCannotBeWrittenNeitherStopsNorSilencesTheGame) {
    Workspace ws;
    for (const Sink err : {Sink::Closed, Sink::Full, Sink::ReaderGone}) {
        SCOPED_TRACE(static_cast<int>(err));
        Launch script;
        script.args = {"--headless", "--data-dir", (ws / "script").string(), "--script", "-"};
        script.input = "step\nstate\nquit\n";
        script.err = err;
        // One reply for each command shows that the script went on to its end although nothing
        // could be written to stderr.
        const GameRun scripted = ws.Run(script);
        EXPECT_EQ(scripted.exitCode, 0);
        EXPECT_EQ(scripted.replies.size(), scripted.commandLines) << scripted.out;

        Launch unattended;
        unattended.args = Autoplay(ws / "autoplay", 1);
        unattended.err = err;
        const GameRun played = ws.Run(unattended);
        EXPECT_EQ(played.exitCode, 0);
        EXPECT_THAT(played.out, HasSubstr("1 level: "));
    }
}

// Nobody reads the report any more: the run ends in order, with its level saved.
TEST(Streams, AnUnreadOrClosedReportEndsAnUnattendedRunInOrder) {
    Workspace ws;
    Launch reference;
    reference.args = Autoplay(ws / "reference", 1);
    // One level played with working streams gives the saved values the broken runs are measured
    // against.
    ASSERT_EQ(ws.Run(reference).exitCode, 0);
    const auto expected = reliability::SavedValues(ws / "reference");

    for (const Sink out : {Sink::ReaderGone, Sink::Closed}) {
        SCOPED_TRACE(static_cast<int>(out));
        const fs::path data = ws / ("data" + std::to_string(static_cast<int>(out)));
        Launch launch;
        // Three levels are asked for, yet the saved values must equal those of the one-level
        // reference: the run has to stop after its first level, with that level saved. Neither run
        // is given a seed, so the comparison also relies on unseeded runs playing alike.
        launch.args = Autoplay(data, 3);
        launch.out = out;
        const GameRun run = ws.Run(launch);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_THAT(run.err, HasSubstr("error: the output is closed; quitting"));
        EXPECT_EQ(reliability::SavedValues(data), expected);
    }
}

TEST(Options, ValuesThatWouldNeverEndOrMeanNothingAreRefused) {
    Workspace ws;
    const std::string data = (ws / "data").string();
    // Every comparison with nan is false, so a time limit of nan would never be reached. The
    // second case switches autoplay off in the very arguments that set its level count, and the
    // third gives an empty directory name.
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } const cases[] = {
        {{"--data-dir", data, "--seconds", "nan"}, "--seconds: must be a number"},
        {{"--data-dir", data, "--autoplay=false", "--levels", "1"}, "--levels requires --autoplay"},
        {{"--data-dir", "", "--seconds", "1"}, "--data-dir: must name a directory"},
    };
    for (const Case& c : cases) {
        Launch launch;
        launch.args = c.args;
        launch.args.insert(launch.args.begin(), "--headless");
        const GameRun run = ws.Run(launch);
        // Refused options exit with 2, unlike a data directory in use, which exits with 1.
        EXPECT_EQ(run.exitCode, 2) << c.message;
        EXPECT_THAT(run.err, HasSubstr(c.message));
        EXPECT_EQ(run.out, "");
    }
    // The options are checked before the data directory is made, so a refused run leaves nothing
    // behind.
    EXPECT_FALSE(fs::exists(data));
}

TEST(AnalyticsFile, AFifoInItsPlaceIsRefusedAndTheRunGoesOn) {
    Workspace ws;
    const fs::path data = ws / "data";
    fs::create_directory(data);
    // Opening a FIFO for writing normally blocks until somebody opens it for reading. Nobody does
    // here, so a game that simply opened its analytics file would hang at start-up.
    ASSERT_EQ(mkfifo((data / "analytics.jsonl").c_str(), 0600), 0);
    Launch launch;
    launch.args = {"--headless", "--data-dir", data.string(), "--seconds", "1"};
    const GameRun run = ws.Run(launch);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.err, HasSubstr("is not a regular file; events are kept in memory only"));
    // Losing the file is no error: the run still plays its second and exits with 0.
    EXPECT_THAT(run.err, Not(HasSubstr("error: ")));
}

// Closing the terminal quits as the other signals do: in order, the saved data committed.
TEST(Signals, HangUpInterruptAndTerminateEachQuitInOrder) {
    Workspace ws;
    for (const int signal : {SIGHUP, SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        // Each signal gets a fresh directory, so the wait below cannot be satisfied by the file of
        // an earlier run.
        const fs::path data = ws / ("data" + std::to_string(signal));
        Launch launch;
        launch.args = {"--headless", "--data-dir", data.string(), "--autoplay"};
        const auto game = ws.Start(launch);
        // Until the store is made and the game is under way.
        for (int i = 0; i < 20000 && !fs::exists(data / "analytics.jsonl"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        game->Signal(signal);
        const GameRun run = testing_support::WaitForRun(*game);
        // A signal left to its default action would kill the game and give 129, 130 or 143 (128 +
        // 1, 2 or 15). 0 means that the game caught it and quit by itself.
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_THAT(run.err, HasSubstr("quit after "));
        // Read back from disk after the process has ended, so the value was really committed.
        EXPECT_EQ(reliability::SavedValues(data)["FIRST_LAUNCH"], 1);
    }
}

}  // namespace
