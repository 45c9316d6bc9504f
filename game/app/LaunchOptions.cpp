#include "game/app/LaunchOptions.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <regex>

#include "game/app/Version.h"

namespace hopbrawl {
namespace {

constexpr int kMaxScreenSide = 16384;

// "WxH" with both sides positive and of a size a screen can have.
std::string CheckScreen(const std::string& text) {
    static const std::regex shape(R"(([0-9]{1,5})x([0-9]{1,5}))");
    std::smatch m;
    if (!std::regex_match(text, m, shape)) return "must be WIDTHxHEIGHT, e.g. 1080x1920";
    const int w = std::stoi(m[1]);
    const int h = std::stoi(m[2]);
    if (w < 1 || h < 1 || w > kMaxScreenSide || h > kMaxScreenSide) {
        return "each side must be between 1 and " + std::to_string(kMaxScreenSide) + " pixels";
    }
    return {};
}

// "-" for standard input, or a file that is there to read.
std::string CheckScript(const std::string& path) {
    if (path == "-") return {};
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return "no script file named " + path;
    return {};
}

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
    LaunchOptions o;
    std::string screen = "1080x1920";
    double seconds = 0;

    CLI::App app{"hopbrawl: a tap-controlled arcade brawler", "hopbrawl"};
    app.add_flag("--headless", o.headless, "run without a window, GPU or audio device");
    app.add_option("--seed", o.seed, "seed of the game's random generator");
    app.add_option("--fps", o.fps, "frames per second of the headless clock")
        ->check(CLI::Range(1, 1000));
    app.add_option("--data-dir", o.dataDir, "where saved data and analytics go")
        // An empty name is no directory at all, not a request for the default one.
        ->check([](const std::string& dir) {
            return dir.empty() ? std::string("must name a directory") : std::string();
        });
    auto* screenOption =
        app.add_option("--screen", screen,
                       "screen size, WIDTHxHEIGHT (headless 1080x1920, a window 540x960)")
            ->check(CheckScreen);
    auto* scriptOption =
        app.add_option("--script", o.script, "run automation commands from FILE, or - for stdin")
            ->check(CheckScript);
    auto* autoplayFlag = app.add_flag("--autoplay", o.autoplay, "let the built-in player bot play");
    app.add_option("--levels", o.levels, "with --autoplay: play this many levels, then quit")
        ->check(CLI::Range(1, 1000000))
        ->needs(autoplayFlag)
        ->excludes(scriptOption);
    auto* secondsOption =
        app.add_option("--seconds", seconds, "run this many seconds of game time, then quit")
            // A range lets a NaN through, and a run of NaN seconds never ends.
            ->check([](const std::string& text) {
                const double v = std::strtod(text.c_str(), nullptr);
                return std::isnan(v) ? std::string("must be a number") : std::string();
            })
            ->check(CLI::Range(0.0, 1e7))
            // A script decides how long the run lasts.
            ->excludes(scriptOption);
    app.add_flag("--trace", o.trace, "echo every game event on stdout");
    auto* recordOption = app.add_option("--record", o.record, "write a replay of this run to FILE");
    auto* replayOption =
        app.add_option("--replay", o.replay, "run the replay in FILE (headless), then quit")
            ->excludes(recordOption);
    // A replay brings its own seed, clock, screen, input and saved data.
    for (CLI::Option* own :
         {app.get_option("--seed"), app.get_option("--fps"), screenOption, scriptOption,
          autoplayFlag, app.get_option("--levels"), secondsOption, app.get_option("--data-dir")}) {
        replayOption->excludes(own);
    }
    app.add_flag("--watch", o.watch, "with --replay: show it in a window at the recorded pace")
        ->needs(replayOption)
        ->excludes(app.get_option("--headless"));
    app.add_flag("--partial", o.partial,
                 "with --replay: replay a file cut short up to its last whole frame")
        ->needs(replayOption);
    bool noFps = false;
    app.add_flag("--no-fps", noFps, "leave the frame-rate readout out of the window");
    app.set_version_flag("--version", std::string("hopbrawl ") + kVersion,
                         "print the version and exit");

    try {
        app.parse(argc, argv);
        // A flag given as false still counts as given for needs(): "--autoplay=false --levels 1"
        // would wait forever for levels nobody plays.
        if (o.levels > 0 && !o.autoplay) throw CLI::ValidationError("--levels requires --autoplay");
    } catch (const CLI::CallForHelp&) {
        std::fputs(app.help().c_str(), stdout);
        return {std::nullopt, 0};
    } catch (const CLI::CallForVersion& e) {
        std::puts(e.what());
        return {std::nullopt, 0};
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "hopbrawl: %s\n\n%s", e.what(), app.help().c_str());
        return {std::nullopt, 2};
    }
    // A window opens at the 9:16 design's half size, which fits a laptop's screen.
    if (!o.headless && !*screenOption) screen = "540x960";
    const auto x = screen.find('x');
    o.screenWidth = std::stoi(screen.substr(0, x));
    o.screenHeight = std::stoi(screen.substr(x + 1));
    if (*secondsOption) o.seconds = seconds;
    o.frameRate = !noFps;
    return {o, 0};
}

}  // namespace hopbrawl
