/*
 * Plays a recorded run back through the engine. OpenReplay decides whether the file may be played,
 * RunReplay builds an engine around a ReplayPlatform with the recorded seed and saved values, and
 * Play hands each frame's input to that platform before the engine runs the frame. Saved data goes
 * to a scratch directory, and the run ends with the summary line that can be compared with the
 * recording's.
 */
#include "launch/replay/ReplayRun.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>

#include "engine/automation/Registry.h"
#include "engine/automation/TraceSink.h"
#include "engine/core/Engine.h"
#include "engine/platform/Interrupts.h"
#include "engine/prefs/PlayerPrefsStore.h"
#include "engine/replay/PanelUse.h"
#include "engine/replay/RecordedCommand.h"
#include "engine/replay/ReplayPlatform.h"
#include "engine/replay/ReplayReader.h"
#include "engine/services/SavedData.h"
#include "game/app/AutomationBindings.h"
#include "game/app/AutoplayBot.h"
#include "game/app/KeyControls.h"
#include "game/app/PlatformLaunch.h"
#include "game/app/RenderBindings.h"
#include "launch/replay/BuildIdentity.h"
#include "launch/replay/RunSummary.h"
#include "launch/replay/ScratchDirectory.h"
#include "scenes/GameScenes.h"

namespace hopbrawl {
namespace {

using engine::replay::FrameInput;
using engine::replay::ReplayReader;

int Refuse(const LaunchOptions& options, const std::string& why) {
    std::fprintf(stderr, "hopbrawl: the replay %s %s\n", options.replay.c_str(), why.c_str());
    return 1;
}

// The replay is refused before anything runs when this build cannot play it exactly.
std::optional<ReplayReader> OpenReplay(const LaunchOptions& options, int& exitCode) {
    // Set to failure first, so every early return below reports 1; it is cleared only once all the
    // checks have passed.
    exitCode = 1;
    ReplayReader::Opened opened = ReplayReader::Open(options.replay);
    if (!opened.replay) {
        Refuse(options, opened.error);
        return std::nullopt;
    }
    const engine::replay::Header& header = opened.replay->header();
    // The whole text is compared, so any difference between the two identities refuses the replay.
    if (header.build != BuildIdentity()) {
        Refuse(options, "was recorded by another build (" + header.build + "); this is " +
                            std::string(BuildIdentity()));
        return std::nullopt;
    }
    // A recording without its end is playable only on request, since its final summary cannot
    // match that of a whole run.
    if (!opened.replay->complete() && !options.partial) {
        Refuse(options, "is cut short after frame " + std::to_string(opened.replay->frames()) +
                            " (its recording was stopped before the end); --partial replays "
                            "its whole frames");
        return std::nullopt;
    }
    exitCode = 0;
    return std::move(opened.replay);
}

// The recorded saved values, in a store of the replay's own.
bool SeedSavedData(engine::Engine& engine, const std::filesystem::path& dir,
                   const engine::replay::Header& header) {
    if (!engine::OpenSavedData(engine, dir)) return false;
    engine::PlayerPrefsStore& store = engine.Subsystem<engine::PlayerPrefsStore>();
    // A variant holds one alternative at a time, so at most one of these tests matches a value,
    // and it goes back under the type it was recorded with: a float 1 does not return as an int.
    for (const auto& [key, value] : header.prefs) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) store.SetInt(key, *i);
        if (const auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
        if (const auto* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
    }
    store.Commit();
    return true;
}

// Feeds every frame, each after the commands recorded just before it. False when the viewer
// stopped it (window closed, interrupt) before the end.
bool Play(ReplayReader& replay, engine::replay::ReplayPlatform& player,
          engine::replay::ReplayedPanel& panel, engine::Engine& engine,
          engine::automation::Registry& registry) {
    FrameInput input;
    while (replay.NextFrame(input)) {
        // Checked after a frame is read and before it runs, so a stop drops the frame just read,
        // and the trailing input below is skipped too.
        if (engine::Interrupted() || player.quitRequested()) {
            engine::Debug::Logf("the replay was stopped after frame {} of {}",
                                engine.time().frameCount, replay.frames());
            return false;
        }
        // The commands and panel uses are moved out first, because player.Load then takes the
        // whole input and nothing may be read from it afterwards.
        std::vector<std::string> actions = std::move(input.actions);
        panel.Load(std::move(input.panel));
        player.Load(std::move(input));
        // The commands run with this frame's input already loaded and before the frame itself, so
        // the frame sees their effects.
        for (const std::string& line : actions)
            engine::replay::CarryOut(line, registry);
        engine.RunFrame();
    }
    // What was recorded after the last frame has no frame to run in, but its commands can still
    // change the state that the summary describes.
    player.Load(replay.trailing());
    for (const std::string& line : replay.trailing().actions)
        engine::replay::CarryOut(line, registry);
    return true;
}

}  // namespace

int RunReplay(const LaunchOptions& options) {
    int exitCode = 0;
    std::optional<ReplayReader> replay = OpenReplay(options, exitCode);
    if (!replay) return exitCode;
    const engine::replay::Header& header = replay->header();
    // The user's own save is never opened: the replay starts from the values it recorded.
    const ScratchDirectory data("hopbrawl-replay");
    if (data.path().empty()) {
        std::fprintf(stderr, "hopbrawl: cannot make a data directory for the replay: %s\n",
                     data.error().c_str());
        return 1;
    }
    // The scratch directory is declared outside this block, so the engine and its store are
    // destroyed before the directory is removed, also when an exception unwinds.
    try {
        std::unique_ptr<engine::Platform> window;
        // Borrowed view of the window's platform. It stays null unless the replay is watched, and
        // that null is what switches off the window-only steps below.
        engine::Platform* sdl = nullptr;
        if (options.watch) {
            // A copy of the options, changed so that a window opens whatever the headless flag
            // says, at the size of the recorded screen rather than the one on this command line.
            LaunchOptions shown = options;
            shown.headless = false;
            shown.screenWidth = header.screen.width;
            shown.screenHeight = header.screen.height;
            // The replay keeps the recorded pace itself.
            OpenedPlatform opened = OpenPlatform(shown, false);
            if (!opened.platform) return opened.exitCode;
            sdl = opened.window;
            window = std::move(opened.platform);
        }
        auto platform = std::make_unique<engine::replay::ReplayPlatform>(header, std::move(window));
        // Taken before the platform is moved into the engine, since Play must still reach it to
        // load each frame. The object itself does not move, so the reference stays good for the
        // engine's lifetime.
        engine::replay::ReplayPlatform& player = *platform;
        // The seed comes from the recording; one given on this command line has no effect here.
        engine::Engine engine(std::move(platform), header.seed);
        scenes::RegisterGameScenes(engine);
        KeyControls::Of(engine);
        // No debug panel: a viewer's hand on it would change what is replayed.
        if (sdl) AttachWindow(engine, *sdl, false);
        engine::replay::ReplayedPanel& panel = engine::replay::ReplayedPanel::Of(engine);
        // Has to come before Boot, so that the startup scene already finds the recorded values.
        if (!SeedSavedData(engine, data.path(), header)) return 1;
        // Installed before the loop, which polls Interrupted() once per frame to end early in good
        // order.
        engine::CatchInterrupts();
        engine::automation::Registry& registry = engine::automation::Registry::Of(engine);
        RegisterAutomationBindings(registry);
        if (sdl) RegisterRenderBindings(registry);
        // Made as in the recorded run, and left off: its presses are in the record.
        AutoplayBot::Of(engine);
        std::optional<engine::automation::TraceSink> trace;
        // The trace goes to stdout while the summary goes to stderr, so the two can be captured
        // apart.
        if (options.trace) trace.emplace(engine, registry, std::cout, true);

        engine::Debug::Logf("replaying {} frames of seed {}{}", replay->frames(), header.seed,
                            replay->complete() ? "" : ", up to where its recording was cut short");
        engine.Boot(scenes::kStartupScene);
        // The result is not used: a replay stopped by its viewer still prints a summary of the
        // state it reached, and the exit code is 0.
        Play(*replay, player, panel, engine, registry);
        // Read before Shutdown, while the final state is still there to describe.
        std::fprintf(stderr, "%s\n", RunSummary(engine, registry).c_str());
        std::fflush(stderr);
        engine.Shutdown();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hopbrawl: %s\n", e.what());
        return 1;
    }
    return 0;
}

}  // namespace hopbrawl
