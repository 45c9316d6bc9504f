/*
 * Parses the command line, then launches the game or exits with the parser's code.
 */
#include "game/app/LaunchOptions.h"
#include "launch/Launcher.h"

int main(int argc, char** argv) {
    const hopbrawl::ParsedCommandLine parsed = hopbrawl::ParseCommandLine(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    return hopbrawl::Launch(*parsed.options);
}
