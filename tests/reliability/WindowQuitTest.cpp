// A game in a window, on a virtual X server, asked to quit as a player would: the window's
// close button, Ctrl+C in its terminal, or a SIGTERM from the session ending.
#include <signal.h>

#include <chrono>
#include <string>
#include <thread>

#include <gmock/gmock.h>

#include "tests/reliability/Workspace.h"
#include "tests/support/VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;
using reliability::GameRun;
using reliability::Launch;
using reliability::Workspace;
using testing::EndsWith;
using testing::HasSubstr;

TEST(WindowQuit, ClosingTheWindowInterruptAndTerminateEachQuitInOrder) {
    testing_support::VirtualDisplay display;
    ASSERT_TRUE(display.running()) << display.error();
    Workspace ws;
    const std::vector<std::string> ways = {"close", "SIGINT", "SIGTERM"};
    for (const std::string& way : ways) {
        SCOPED_TRACE(way);
        const fs::path data = ws / ("data-" + way);
        Launch launch;
        launch.args = {"--data-dir", data.string(), "--autoplay", "--trace"};
        const auto game = ws.Start(launch);
        // A failed start must not become kill(-1, ...), which signals every process.
        ASSERT_GT(game->pid(), 0);
        // Until the bot has pressed Play and the match is on, well past start-up.
        for (int i = 0;
             i < 1200 && game->OutputSoFar().find("GameEvents.GameStart") == std::string::npos; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        if (way == "close") {
            EXPECT_TRUE(display.CloseWindow("hopbrawl"));
        } else {
            game->Signal(way == "SIGINT" ? SIGINT : SIGTERM);
        }
        const GameRun run = testing_support::WaitForRun(*game);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_THAT(run.err, HasSubstr("quit after "));
        EXPECT_EQ(reliability::SavedValues(data)["FIRST_LAUNCH"], 1);
        // The events of the session were written out whole.
        const std::string events = testing_support::ReadFile(data / "analytics.jsonl");
        EXPECT_THAT(events, HasSubstr("\"name\":\"AppLaunch\""));
        EXPECT_THAT(events, EndsWith("\n"));
    }
}

}  // namespace
