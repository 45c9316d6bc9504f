#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace replay_test {

// One run of the real binary: its arguments, what its standard input holds, the environment
// it gets beyond the test's own, and when to kill it (polled while it runs; never: let it end).
struct GameLaunch {
    std::vector<std::string> args;
    std::string input;
    std::map<std::string, std::string> env;
    std::function<bool()> killWhen;
};

struct GameExit {
    int exitCode = -1;  // 128 + the signal for a killed run
    std::string out;
    std::string err;
    // The stderr line that starts with "replay: ", or empty.
    std::string SummaryLine() const;
    // The stdout lines that are trace lines ({"event":...}), each with its newline.
    std::string TraceLines() const;
};

// Runs HOPBRAWL_BINARY to its end; one that runs for five minutes is killed and fails the test.
GameExit RunGame(const GameLaunch& launch);

}  // namespace replay_test
