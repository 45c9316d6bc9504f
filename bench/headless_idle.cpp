// How many seconds of game time a headless run of the idle game simulates per second of the
// wall clock: the game's own scenes at 60 frames per second, on their own and driven through
// the automation driver one "step 60" at a time.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

#include "engine/automation/Driver.h"
#include "engine/automation/Registry.h"
#include "engine/core/Engine.h"
#include "engine/platform/HeadlessPlatform.h"
#include "game/app/AutomationBindings.h"
#include "game/core/EventHubs.h"
#include "scenes/GameScenes.h"

namespace {

constexpr double kFps = 60;

std::unique_ptr<engine::Engine> BootGame() {
    CleanProject::ResetEventHubs();
    auto engine = std::make_unique<engine::Engine>(
        std::make_unique<engine::HeadlessPlatform>(static_cast<int>(kFps)), 1);
    scenes::RegisterGameScenes(*engine);
    return engine;
}

void ReportGameSeconds(benchmark::State& state, double frames) {
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(frames / kFps, benchmark::Counter::kIsRate);
}

void BM_HeadlessIdleGame(benchmark::State& state) {
    auto engine = BootGame();
    engine->Boot(scenes::kStartupScene);
    for (auto _ : state)
        engine->RunFrame();
    ReportGameSeconds(state, static_cast<double>(state.iterations()));
}
BENCHMARK(BM_HeadlessIdleGame)->UseRealTime();

// The main menu waiting for its first tap, after it has come in.
void BM_MenuFrame(benchmark::State& state) {
    auto engine = BootGame();
    engine->Boot(scenes::kStartupScene);
    for (int i = 0; i < 300; ++i)
        engine->RunFrame();
    for (auto _ : state)
        engine->RunFrame();
}
BENCHMARK(BM_MenuFrame);

// One second of game time per iteration, with every hub event observed for the trace.
void BM_ScriptedIdleGameSecond(benchmark::State& state) {
    auto engine = BootGame();
    auto& registry = engine::automation::Registry::Of(*engine);
    hopbrawl::RegisterAutomationBindings(registry);
    std::ostringstream out;
    engine::automation::Driver driver(*engine, registry, out);
    engine->Boot(scenes::kStartupScene);
    for (auto _ : state) {
        driver.Execute("step 60");
        out.str({});
    }
    ReportGameSeconds(state, static_cast<double>(state.iterations()) * kFps);
}
BENCHMARK(BM_ScriptedIdleGameSecond)->UseRealTime();

}  // namespace
