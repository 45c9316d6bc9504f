// One headless frame of live combat: both fighters hopping and dashing on a level, the AI at
// its quickest, the referee and the slow motion running.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/HeadlessPlatform.h"
#include "game/combat/Enemy.h"
#include "game/combat/PlayerControllerBase.h"
#include "game/core/EventHubs.h"
#include "game/core/GameEvents.h"
#include "scenes/GameScenes.h"

namespace {

void BM_LiveCombatFrame(benchmark::State& state) {
    CleanProject::ResetEventHubs();
    engine::Engine engine(std::make_unique<engine::HeadlessPlatform>(), 7);
    scenes::RegisterGameScenes(engine);
    engine.Boot(scenes::kStartupScene);
    for (int i = 0; i < 3; ++i)
        engine.RunFrame();
    auto* players = engine::FindObjectOfType<CleanProject::PlayerControllerBase>();
    // Every level restarts the fight, so the measured frames stay frames of live play.
    auto restart = [&] {
        CleanProject::GameEvents::LoadLevel();
        CleanProject::GameEvents::PreloadGame();
        engine.RunFrame();
        CleanProject::GameEvents::GameStart();
        players->_enemy->_difficulty = 1;
    };
    restart();
    int frame = 0;
    for (auto _ : state) {
        if (CleanProject::GameEvents::cantPlay()) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
        if (++frame % 20 == 0) players->_player->Strafe(frame % 40 == 0 ? 1 : -1);
        engine.RunFrame();
    }
    CleanProject::ResetEventHubs();
}
BENCHMARK(BM_LiveCombatFrame);

}  // namespace
