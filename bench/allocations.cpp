// Heap allocations per steady frame, counted by a replaced operator new: the menu waiting, and
// live combat played by hand or by the bot: the worst of ten stretches of 600 frames, with what
// the stretches held.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/HeadlessPlatform.h"
#include "game/core/EventHubs.h"
#include "scenes/GameScenes.h"
#include "tests/allocations/SteadyPlay.h"

namespace {

using testing_support::Driver;

// Three benchmarks differ only in the driver they hand to CountAllocations, which boots the game,
// lets PlaySteadyStretches run it and reduces the returned stretches to counters. The result is in
// those counters rather than in the measured time. The event hubs outlive any one engine, so they
// are reset on both sides of its life.
constexpr int kStretches = 10;
constexpr int kFrames = 600;
constexpr int kWarmUpFrames = 1800;

void CountAllocations(benchmark::State& state, Driver driver) {
    CleanProject::ResetEventHubs();
    {
        // The inner block destroys the engine before the closing ResetEventHubs, so the hubs are
        // cleared only once the scenes are gone.
        engine::Engine engine(std::make_unique<engine::HeadlessPlatform>(), 7);
        scenes::RegisterGameScenes(engine);
        engine.Boot(scenes::kStartupScene);
        std::vector<testing_support::SteadyStretch> stretches;
        for (auto _ : state) {
            stretches = testing_support::PlaySteadyStretches(engine, driver, kStretches, kFrames,
                                                             kWarmUpFrames);
        }
        // The worst stretch, and everything the stretches held together.
        testing_support::SteadyStretch stretch;
        // Keeps the maximum, not the mean: stretches at 0, 0.5 and 0.1 allocations a frame report
        // 0.5. Only the event counts are summed into stretch, so its own perFrame() says nothing
        // about the total.
        double worst = 0;
        for (const auto& s : stretches) {
            worst = std::max(worst, s.perFrame());
            stretch.hits += s.hits;
            stretch.dashes += s.dashes;
            stretch.falls += s.falls;
            stretch.respawns += s.respawns;
            stretch.slowMotions += s.slowMotions;
            stretch.specials += s.specials;
        }
        state.counters["allocs/frame"] = worst;
        state.counters["hits"] = stretch.hits;
        state.counters["dashes"] = stretch.dashes;
        state.counters["falls"] = stretch.falls;
        state.counters["respawns"] = stretch.respawns;
        state.counters["slowmo"] = stretch.slowMotions;
        state.counters["specials"] = stretch.specials;
    }
    CleanProject::ResetEventHubs();
}

void BM_AllocationsMenuFrame(benchmark::State& state) {
    CountAllocations(state, Driver::Menu);
}
// One iteration is enough, since a second would go on with the same engine and overwrite the first
// one's stretches.
BENCHMARK(BM_AllocationsMenuFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_AllocationsLiveCombatFrame(benchmark::State& state) {
    CountAllocations(state, Driver::Hand);
}
BENCHMARK(BM_AllocationsLiveCombatFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_AllocationsAutoplayFrame(benchmark::State& state) {
    CountAllocations(state, Driver::Bot);
}
BENCHMARK(BM_AllocationsAutoplayFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
