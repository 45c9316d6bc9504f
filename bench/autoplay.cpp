// Unattended play, the game's main job on a machine without a display: one level played by the
// bot from its start to the hand-over to the next, through the whole interface, headless.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/HeadlessPlatform.h"
#include "game/app/AutoplayBot.h"
#include "game/app/AutoplayRun.h"
#include "game/core/EventHubs.h"
#include "scenes/GameScenes.h"

namespace {

void BM_AutoplayLevel(benchmark::State& state) {
    CleanProject::ResetEventHubs();
    {
        engine::Engine engine(std::make_unique<engine::HeadlessPlatform>(), 11);
        scenes::RegisterGameScenes(engine);
        hopbrawl::AutoplayRun run;
        hopbrawl::AutoplayBot::Of(engine).SetEnabled(true);
        engine.Boot(scenes::kStartupScene);
        std::int64_t frames = 0;
        for (auto _ : state) {
            const std::size_t played = run.levels().size();
            while (run.levels().size() == played) {
                engine.RunFrame();
                ++frames;
            }
        }
        state.counters["frames"] =
            benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
        state.counters["gameSeconds"] =
            benchmark::Counter(engine.time().time, benchmark::Counter::kAvgIterations);
    }
    CleanProject::ResetEventHubs();
}
BENCHMARK(BM_AutoplayLevel)->Unit(benchmark::kMillisecond)->Iterations(50);

// One frame of unattended play, level after level, transitions included: the figure to hold
// against a live-combat frame.
void BM_AutoplayFrame(benchmark::State& state) {
    CleanProject::ResetEventHubs();
    {
        engine::Engine engine(std::make_unique<engine::HeadlessPlatform>(), 11);
        scenes::RegisterGameScenes(engine);
        hopbrawl::AutoplayBot::Of(engine).SetEnabled(true);
        engine.Boot(scenes::kStartupScene);
        for (auto _ : state)
            engine.RunFrame();
    }
    CleanProject::ResetEventHubs();
}
BENCHMARK(BM_AutoplayFrame);

}  // namespace
