// Heap allocations per steady frame, counted by a replaced operator new: the menu waiting, and
// live combat played by hand or by the bot. Frames of scene, level and screen transitions are
// not counted, nor the first second of a level's play, while its screen comes in.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/HeadlessPlatform.h"
#include "game/app/AutoplayBot.h"
#include "game/app/EventHubs.h"
#include "game/app/GameEvents.h"
#include "game/combat/Enemy.h"
#include "game/combat/Player.h"
#include "game/combat/PlayerControllerBase.h"
#include "scenes/GameScenes.h"
#include "tests/allocations/AllocationCounter.h"

namespace {

using CleanProject::GameEvents;

constexpr int kSettleFrames = 60;

struct Game {
    Game() : engine(std::make_unique<engine::HeadlessPlatform>(), 7) {
        scenes::RegisterGameScenes(engine);
        engine.Boot(scenes::kStartupScene);
        for (int i = 0; i < 120; ++i)
            engine.RunFrame();
    }
    ~Game() { CleanProject::ResetEventHubs(); }

    void StartEasyLevel() {
        GameEvents::PreloadGame();
        for (int i = 0; i < 3; ++i)
            engine.RunFrame();
        GameEvents::GameStart();
        engine::FindObjectOfType<CleanProject::PlayerControllerBase>()->_enemy->_difficulty = 1;
    }

    engine::Engine engine;
};

// Runs frames until `frames` steady ones are counted; `between` runs, uncounted, before each.
template <class F>
void CountSteadyFrames(benchmark::State& state, Game& game, bool live, F&& between) {
    std::uint64_t allocations = 0;
    std::int64_t counted = 0;
    int inPlay = 0;
    testing_support::AllocationCounter counter;
    for (auto _ : state) {
        counter.Pause();
        between(counted);
        inPlay = GameEvents::canPlay() ? inPlay + 1 : 0;
        const std::uint64_t before = counter.count();
        counter.Resume();
        game.engine.RunFrame();
        counter.Pause();
        if (!live || (inPlay > kSettleFrames && GameEvents::canPlay())) {
            allocations += counter.count() - before;
            ++counted;
        }
    }
    state.counters["allocs/frame"] =
        counted ? static_cast<double>(allocations) / static_cast<double>(counted) : 0;
    state.counters["counted"] = static_cast<double>(counted);
}

void BM_AllocationsMenuFrame(benchmark::State& state) {
    CleanProject::ResetEventHubs();
    Game game;
    CountSteadyFrames(state, game, false, [](std::int64_t) {});
}
BENCHMARK(BM_AllocationsMenuFrame)->Iterations(600);

void BM_AllocationsLiveCombatFrame(benchmark::State& state) {
    CleanProject::ResetEventHubs();
    Game game;
    game.StartEasyLevel();
    auto* players = engine::FindObjectOfType<CleanProject::PlayerControllerBase>();
    CountSteadyFrames(state, game, true, [&](std::int64_t frame) {
        if (GameEvents::cantPlay()) game.StartEasyLevel();
        if (frame % 20 == 0) players->_player->Strafe(frame % 40 == 0 ? 1 : -1);
    });
}
BENCHMARK(BM_AllocationsLiveCombatFrame)->Iterations(2000);

void BM_AllocationsAutoplayCombatFrame(benchmark::State& state) {
    CleanProject::ResetEventHubs();
    Game game;
    hopbrawl::AutoplayBot::Of(game.engine).SetEnabled(true);
    CountSteadyFrames(state, game, true, [](std::int64_t) {});
}
BENCHMARK(BM_AllocationsAutoplayCombatFrame)->Iterations(4000);

}  // namespace
