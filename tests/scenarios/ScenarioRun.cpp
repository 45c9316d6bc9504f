/*
 * Turns a scenario's options into one run of the game binary. RunScript puts the script option in
 * front and passes on to RunGame, which adds a fresh data directory, launches the game and reports
 * stray stdout lines as test failures.
 */
#include "tests/scenarios/ScenarioRun.h"

#include <gtest/gtest.h>

namespace scenario {

namespace fs = std::filesystem;

fs::path ScriptPath(const std::string& name) {
    return fs::path(__FILE__).parent_path() / name;
}

GameRun RunGame(std::vector<std::string> args, const std::string& input, bool stdoutClosed,
                bool jsonStdout, bool headless) {
    // Has to outlive the launch below, whose data directory lies inside it.
    Scratch scratch;
    args.insert(args.begin(), {"--data-dir", (scratch / "data").string()});
    if (headless) args.insert(args.begin(), "--headless");
    testing_support::Launch launch = testing_support::GameLaunch(std::move(args), input);
    if (stdoutClosed) launch.out = testing_support::Sink::ReaderGone;
    GameRun run = testing_support::RunGame(launch);
    if (jsonStdout) {
        // ADD_FAILURE does not return, so each stray line is reported and the caller still gets
        // the run.
        for (const std::string& line : run.notJson)
            ADD_FAILURE() << "not JSON on stdout: " << line;
    }
    return run;
}

GameRun RunScript(const std::string& name, std::vector<std::string> more) {
    more.insert(more.begin(), {"--script", ScriptPath(name).string()});
    return RunGame(more);
}

Json Flags(bool started, bool paused, bool over, bool cantPlay) {
    return {{"gameStarted", started},
            {"gamePaused", paused},
            {"gameOver", over},
            {"cantPlay", cantPlay}};
}

}  // namespace scenario
