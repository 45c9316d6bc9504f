/*
 * Runs one session from parsed options to exit code: it refuses options it cannot serve, builds
 * the platform and engine, and steps frames until something asks to quit. The order matters:
 * scenes are registered before Boot names one, and saved data is opened before Boot too. The
 * result is 2 for a refused option, 1 for an exception and 0 for a finished run.
 */
#include "game/app/Launcher.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/PlayerPrefsStore.h"
#include "engine/services/AnalyticsSink.h"
#include "scenes/GameScenes.h"

namespace hopbrawl {
namespace {

// A signal handler may do little more than write a flag of this type, so the frame loop polls it
// and requests the quit itself.
volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int) {
    interrupted = 1;
}

// Features whose parts are not in the game yet.
int RefuseUnavailable(const LaunchOptions& o) {
    // Only the first match in this order is named: with --script and --trace both set, the message
    // is about --script.
    const char* missing = !o.script.empty() ? "--script"
                          : o.autoplay      ? "--autoplay"
                          : o.levels > 0    ? "--levels"
                          : o.trace         ? "--trace"
                                            : nullptr;
    if (!missing) return 0;
    std::fprintf(stderr, "hopbrawl: %s: not available yet\n", missing);
    return 2;
}

}  // namespace

int Launch(const LaunchOptions& options) {
    if (int refused = RefuseUnavailable(options)) return refused;
    if (!options.headless) {
        std::fputs("hopbrawl: this build has no window yet; running headless\n", stderr);
    }
    try {
        auto platform = std::make_unique<engine::HeadlessPlatform>(
            options.fps, engine::ScreenSize{options.screenWidth, options.screenHeight});
        // Ownership moves into the engine on the next line and leaves platform null, so the loop
        // needs this plain pointer to reach the platform later.
        engine::HeadlessPlatform* headless = platform.get();
        engine::Engine engine(std::move(platform), options.seed);
        scenes::RegisterGameScenes(engine);
        const std::filesystem::path dataDir = options.dataDir.empty()
                                                  ? engine::DefaultDataDirectory()
                                                  : std::filesystem::path(options.dataDir);
        // An unusable directory is reported once, by the store; analytics then stay in memory.
        if (engine.Subsystem<engine::PlayerPrefsStore>().Open(dataDir)) {
            engine::AnalyticsSink::Current().Open(dataDir);
        }

        std::signal(SIGINT, &OnInterrupt);
        std::signal(SIGTERM, &OnInterrupt);
        engine.Boot(scenes::kStartupScene);
        while (!engine.quitRequested()) {
            engine.RunFrame();
            if (interrupted) headless->RequestQuit();
            // A hair of slack: sixty steps of 1/60 s add up to a shade under one second.
            if (options.seconds && engine.time().time >= *options.seconds - 1e-9) {
                engine.RequestQuit();
            }
        }
        engine.Shutdown();
        engine::Debug::Logf("quit after {} frames, {:.2f} s of game time", engine.time().frameCount,
                            engine.time().time);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hopbrawl: %s\n", e.what());
        return 1;
    }
    return 0;
}

}  // namespace hopbrawl
