#pragma once

// Runs the real binary on a script and reads its JSON answers, for the whole-game scenarios.
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/TempDir.h"

namespace scenario {

using Json = nlohmann::ordered_json;

// What one run of the game left behind.
struct GameRun {
    int exitCode = -1;
    std::string out;
    std::string err;
    std::vector<Json> lines;    // every stdout line, parsed
    std::vector<Json> replies;  // the lines that answer a command

    const Json& Reply(std::size_t i) const { return replies.at(i); }
    // The first traced raise of that event ("GameEvents.LevelLoaded"), or null.
    const Json* FirstRaise(const std::string& event) const {
        for (const Json& line : lines) {
            if (line.contains("event") && line["event"] == event) return &line;
        }
        return nullptr;
    }
};

// A scratch folder per run: its input, its output, and its data directory, so that no run sees
// what an earlier one saved.
using Scratch = testing_support::TempDir;

// A script kept beside the scenario tests.
std::filesystem::path ScriptPath(const std::string& name);

// Runs the binary headless, with a data directory of its own, on these arguments and this
// standard input. A run that has not ended after two minutes is stopped and fails the test.
// Unless told that stdout is plain text (an unattended run's report), every line of it must be
// JSON.
// A windowed run (headless false) opens its window on the display the environment names.
GameRun RunGame(std::vector<std::string> args, const std::string& input = "",
                bool stdoutClosed = false, bool jsonStdout = true, bool headless = true);
GameRun RunScript(const std::string& name, std::vector<std::string> more = {});

Json Flags(bool started, bool paused, bool over, bool cantPlay);

}  // namespace scenario
