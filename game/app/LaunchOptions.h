#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace hopbrawl {

// What the command line asked for.
struct LaunchOptions {
    bool headless = false;
    std::uint32_t seed = 0;
    int fps = 60;
    std::string dataDir;  // empty: the default data directory
    int screenWidth = 1080;
    int screenHeight = 1920;
    std::string script;  // a file, or "-" for standard input
    bool autoplay = false;
    int levels = 0;  // 0: no limit
    std::optional<double> seconds;
    bool trace = false;
    std::string record;     // write a replay of this run to this file
    std::string replay;     // run this replay instead of a game
    bool watch = false;     // show the replay in a window
    bool partial = false;   // replay a file cut short up to its last whole frame
    bool frameRate = true;  // the frame-rate readout over a window
};

// The result of reading the command line: options to run with, or an exit code (help was
// shown, or the arguments were bad and usage went to stderr).
struct ParsedCommandLine {
    std::optional<LaunchOptions> options;
    int exitCode = 0;
};

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

}  // namespace hopbrawl
