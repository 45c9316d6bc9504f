#include "launch/Launcher.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "engine/automation/Driver.h"
#include "engine/automation/Registry.h"
#include "engine/automation/TraceSink.h"
#include "engine/core/Engine.h"
#include "engine/core/StandardStreams.h"
#include "engine/platform/Interrupts.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/services/SavedData.h"
#include "game/app/AutomationBindings.h"
#include "game/app/AutoplayBot.h"
#include "game/app/AutoplayRun.h"
#include "game/app/KeyControls.h"
#include "game/app/PlatformLaunch.h"
#include "game/app/RenderBindings.h"
#include "game/debug/DebugAutomation.h"
#include "game/debug/FPSDisplay.h"
#include "launch/replay/Recording.h"
#include "launch/replay/ReplayRun.h"
#include "scenes/GameScenes.h"

namespace hopbrawl {
namespace {

using engine::replay::RecordingPlatform;

void LogQuit(engine::Engine& engine) {
    engine::Debug::Logf("quit after {} frames, {:.2f} s of game time", engine.time().frameCount,
                        engine.time().time);
}

// Runs the script to its end; the recording, if any, hears every command that acts on the
// game and every frame's end.
int RunScript(const LaunchOptions& options, engine::Engine& engine,
              engine::automation::Registry& registry, RecordingPlatform* recorder,
              std::istream& script) {
    engine::Platform* device = &engine.platform();
    engine::automation::Driver::Options driverOptions;
    driverOptions.trace = options.trace;
    driverOptions.afterFrame = [device, recorder] {
        if (recorder) recorder->FrameEnded();
        if (engine::Interrupted()) device->RequestQuit();
    };
    if (recorder) {
        driverOptions.onAction = [recorder](const std::string& line) { recorder->Act(line); };
        driverOptions.beforeShutdown = [recorder, &engine, &registry] {
            FinishRecording(*recorder, engine, registry);
        };
    }
    engine::automation::Driver driver(engine, registry, std::cout, driverOptions);
    engine.Boot(scenes::kStartupScene);
    const int code = driver.Run(script);
    LogQuit(engine);
    return code;
}

// Runs frames until the game, a limit or an interrupt ends the run.
bool RunUnattended(const LaunchOptions& options, engine::Engine& engine,
                   engine::automation::Registry* registry, RecordingPlatform* recorder) {
    std::optional<engine::automation::TraceSink> trace;
    if (options.trace) trace.emplace(engine, *registry, std::cout, true);
    // An unattended run reports each level as it is handed over to the next; stdout stays JSON
    // alone while it carries the trace.
    std::optional<AutoplayRun> run;
    std::FILE* report = options.trace ? stderr : stdout;
    const auto wallStart = std::chrono::steady_clock::now();
    // Nobody reads the report or the trace any more: the run ends in order, saving.
    bool outputClosed = false;
    auto outputGone = [&engine, &outputClosed] {
        if (outputClosed) return;
        outputClosed = true;
        engine::Debug::LogError("the output is closed; quitting");
        engine.RequestQuit();
    };
    if (options.autoplay) {
        run.emplace();
        run->onLevel = [&engine, &run, &options, report, &outputGone](const LevelReport& level) {
            const bool written =
                std::fprintf(report, "%s\n", AutoplayRun::Line(level).c_str()) >= 0 &&
                std::fflush(report) == 0;
            // The log may be gone without ending the run; the report may not.
            if (!written && report == stdout) outputGone();
            if (options.levels > 0 && static_cast<int>(run->levels().size()) >= options.levels) {
                engine.RequestQuit();
            }
        };
    }
    engine.Boot(scenes::kStartupScene);
    while (!engine.quitRequested()) {
        engine.RunFrame();
        if (recorder) recorder->FrameEnded();
        if (engine::Interrupted()) engine.platform().RequestQuit();
        if (trace && !std::cout) outputGone();
        // A hair of slack: sixty steps of 1/60 s add up to a shade under one second.
        if (options.seconds && engine.time().time >= *options.seconds - 1e-9) {
            engine.RequestQuit();
        }
    }
    if (recorder) FinishRecording(*recorder, engine, *registry);
    engine.Shutdown();
    if (run) {
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
        std::fprintf(report, "%s\n", run->Summary(engine.time().time, wall.count()).c_str());
        std::fflush(report);
    }
    LogQuit(engine);
    return engine::UnsavedValues(engine) == 0;
}

}  // namespace

int Launch(const LaunchOptions& options) {
    engine::GuardStandardStreams();
    if (!options.replay.empty()) return RunReplay(options);
    std::ifstream scriptFile;
    if (!options.script.empty() && options.script != "-") {
        scriptFile.open(options.script, std::ios::binary);
        if (!scriptFile) {
            std::fprintf(stderr, "hopbrawl: cannot read the script %s: %s\n",
                         options.script.c_str(), std::strerror(errno));
            return 1;
        }
    }
    try {
        OpenedPlatform opened = OpenPlatform(options);
        if (!opened.platform) return opened.exitCode;
        RecordingPlatform* recorder = nullptr;
        engine::Engine engine(RecordedPlatform(std::move(opened.platform), options, recorder),
                              options.seed);
        scenes::RegisterGameScenes(engine);
        KeyControls::Of(engine);
        if (opened.window) AttachWindow(engine, *opened.window);
        FPSDisplay::shown = options.frameRate;
        const std::filesystem::path dataDir = options.dataDir.empty()
                                                  ? engine::DefaultDataDirectory()
                                                  : std::filesystem::path(options.dataDir);
        if (!engine::OpenSavedData(engine, dataDir)) return 1;
        if (recorder && !StartRecording(*recorder, options, engine)) return 1;
        engine::CatchInterrupts();

        // stdout belongs to the automation protocol alone; it is set up before the first scene
        // opens so that the trace sees the raises of start-up too. A recording reads the final
        // state through it as well.
        const bool automated = !options.script.empty() || options.trace;
        engine::automation::Registry* registry = nullptr;
        AutoplayBot::Of(engine).SetEnabled(options.autoplay);
        if (automated || recorder) {
            registry = &engine::automation::Registry::Of(engine);
            RegisterAutomationBindings(*registry);
            if (opened.window) {
                RegisterRenderBindings(*registry);
                RegisterDebugPanelBindings(*registry);
            }
        }
        if (!options.script.empty()) {
            std::istream& script = options.script == "-" ? std::cin : scriptFile;
            return RunScript(options, engine, *registry, recorder, script);
        }
        if (!RunUnattended(options, engine, registry, recorder)) return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hopbrawl: %s\n", e.what());
        return 1;
    }
    return 0;
}

}  // namespace hopbrawl
