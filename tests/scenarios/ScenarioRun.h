#pragma once

// Runs the real binary on a script and reads its JSON answers, for the whole-game scenarios.
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/GameRun.h"
#include "tests/support/TempDir.h"

namespace scenario {

using testing_support::GameRun;
using testing_support::Json;

// A scratch folder per run: its input, its output, and its data directory, so that no run sees
// what an earlier one saved.
using Scratch = testing_support::TempDir;

// A script kept beside the scenario tests.
std::filesystem::path ScriptPath(const std::string& name);

// Runs the binary headless, with a data directory of its own, on these arguments and this
// standard input. Unless told that stdout is plain text (an unattended run's report), every
// line of it must be JSON.
// A windowed run (headless false) opens its window on the display the environment names.
GameRun RunGame(std::vector<std::string> args, const std::string& input = "",
                bool stdoutClosed = false, bool jsonStdout = true, bool headless = true);
GameRun RunScript(const std::string& name, std::vector<std::string> more = {});

Json Flags(bool started, bool paused, bool over, bool cantPlay);

}  // namespace scenario
